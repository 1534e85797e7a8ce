#pragma once

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace varnholt {

// Asks what a connection's client needs to sign in: a user name and a password, a secret,
// or the response to a challenge, as the question asks. Values longer than the client takes
// are refused here with a sentence, never cut. The fields are cleared when it goes.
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
    };

    // title: the configuration's file name; message: what is asked, and why again.
    SignInDialog(const QString &title, const QString &message, Fields fields, const QString &userName,
                 QWidget *parent = nullptr);
    ~SignInDialog() override;

    // An address that the server asks the user to visit; opened only when clicked.
    void setAddress(const QString &url);

    // Offers to keep the user name and password in the desktop's secret store; hidden unless
    // called, as where there is no store.
    void offerRemember(bool ticked);
    bool remember() const;

    // The values as the client takes them (UTF-8). Each call makes a copy: wipe it after use.
    QByteArray user() const;
    QByteArray password() const;
    QByteArray response() const;

    void accept() override;

private:
    QLineEdit *addField(const QString &label, bool echoed);

    QLabel *m_refusal;
    QLabel *m_address;
    QCheckBox *m_remember;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_response = nullptr;
    QFormLayout *m_form;
};

} // namespace varnholt
