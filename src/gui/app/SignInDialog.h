#pragma once

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace varnholt {

// Asks what a connection's client needs to sign in: a user name and a password, a secret,
// the response to a challenge, or a confirmation, as the question asks. A newer question of
// the same connection takes the place of the one shown, keeping what was typed into the
// fields it still asks for. Values longer than the client takes are refused here with a
// sentence, never cut. The fields are cleared when it goes.
class SignInDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignInDialog)

public:
    struct Fields
    {
        bool user = false;
        bool password = false;
        bool response = false;
        // Whether the response is shown as it is typed, as the challenge asks.
        bool responseEchoed = true;
        // The secret asked for unlocks a private key: it is a passphrase.
        bool passphrase = false;
        // Nothing to sign in with: the client only asks to go on.
        bool confirmation = false;
    };

    // title: the configuration's file name.
    explicit SignInDialog(const QString &title, QWidget *parent = nullptr);
    ~SignInDialog() override;

    // message: what is asked, and why again; userName: offered in an empty user name field;
    // address: one that the server asks the user to visit, opened only when clicked.
    void setQuestion(const QString &message, Fields fields, const QString &userName, const QString &address = {});
    // Empties every field: what was typed was meant for another party.
    void clearTyped();

    // Offers to keep the user name and password in the desktop's secret store, ticked or not;
    // hidden unless offered, as where there is no store.
    void offerRemember(bool offered, bool ticked);
    bool remember() const;

    // The values as the client takes them (UTF-8). Each call makes a copy: wipe it after use.
    QByteArray user() const;
    QByteArray password() const;
    QByteArray response() const;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The field as the question wants it: made, kept with what was typed, or gone.
    void placeField(QLineEdit *&field, bool wanted, int row, const QString &label, bool echoed, const char *name);

    QLabel *m_message;
    QLabel *m_refusal;
    QLabel *m_address;
    QCheckBox *m_remember;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_response = nullptr;
    QFormLayout *m_form;
    QPushButton *m_accept;
};

} // namespace varnholt
