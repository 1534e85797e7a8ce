/*
 * Asks one sign-in question with just the fields it needs, and can be given the next question
 * while open. setQuestion() adds, relabels or removes rows through placeField(), and a null field
 * pointer means that the value is not asked for. accept() lets the dialog close only when the
 * values present are fit to send; the caller then reads them as UTF-8 bytes. Typed text is cleared
 * before its field is destroyed.
 */
#include "gui/app/SignInDialog.h"

#include "core/connection/SignIn.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace varnholt {

namespace {

// A field that is not there gives empty bytes. Lengths checked on the result are in bytes, not
// characters: é counts as two.
QByteArray valueOf(const QLineEdit *field)
{
    return field ? field->text().toUtf8() : QByteArray();
}

} // namespace

SignInDialog::SignInDialog(const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_message(new QLabel(this))
    , m_refusal(new QLabel(this))
    , m_address(new QLabel(this))
    , m_remember(new QCheckBox(tr("Remember"), this))
    , m_form(new QFormLayout)
{
    setObjectName(QStringLiteral("signInDialog"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    m_message->setObjectName(QStringLiteral("signInMessage"));
    // Text from the server is shown as it is, without being read as markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    // Wide enough for a sentence or two of the server's on a few lines, not a narrow column.
    m_message->setMinimumWidth(m_message->fontMetrics().averageCharWidth() * 50);
    layout->addWidget(m_message);
    m_address->setObjectName(QStringLiteral("signInAddress"));
    m_address->setTextFormat(Qt::RichText);
    m_address->setOpenExternalLinks(true);
    m_address->setTextInteractionFlags(Qt::TextBrowserInteraction);
    m_address->hide();
    layout->addWidget(m_address);
    // The form was made without a parent; adding it here gives it one.
    layout->addLayout(m_form);
    m_remember->setObjectName(QStringLiteral("signInRemember"));
    m_remember->setToolTip(tr("Keep the user name and password for this configuration in the desktop's "
                              "secret store, and sign in with them without asking"));
    m_remember->hide();
    // The box is the form's only lasting row. The fields are inserted above it, so it stays last.
    m_form->addRow(m_remember);
    m_refusal->setObjectName(QStringLiteral("signInRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    layout->addWidget(m_refusal);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_accept = buttons->button(QDialogButtonBox::Ok);
    // This reaches the accept() below, which may keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void SignInDialog::setQuestion(const QString &message, Fields fields, const QString &userName, const QString &address)
{
    m_message->setText(message);
    if (address.isEmpty()) {
        m_address->clear();
        m_address->hide();
    } else {
        // An address may be longer than the screen is wide: its middle gives way on the
        // screen, and the link still leads to the whole of it.
        const QFontMetrics metrics = m_address->fontMetrics();
        // Shortened first and escaped afterwards, so the cut cannot fall inside an entity such as
        // &amp;.
        const QString shown = metrics.elidedText(address, Qt::ElideMiddle, metrics.averageCharWidth() * 60);
        m_address->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), shown.toHtmlEscaped()));
        m_address->show();
    }
    placeField(m_user, fields.user, 0, tr("User name:"), true, "signInUser");
    // The row depends on which fields exist by now, so the order of these calls matters. With no
    // user name asked for, the password takes row 0 and the response row 1.
    placeField(m_password, fields.password, m_user ? 1 : 0,
               fields.passphrase ? tr("Passphrase:") : tr("Password:"), false, "signInPassword");
    placeField(m_response, fields.response, (m_user ? 1 : 0) + (m_password ? 1 : 0), tr("Response:"),
               fields.responseEchoed, "signInResponse");
    // A name already typed is not overwritten when the dialog is reused.
    if (m_user && m_user->text().isEmpty())
        m_user->setText(userName);
    m_accept->setText(fields.confirmation ? tr("OK") : tr("Sign in"));
    m_refusal->hide();
    // The first field still to fill has the focus.
    for (QLineEdit *field : {m_user, m_password, m_response}) {
        // With the user name filled in beforehand, the cursor starts in the password field.
        if (field && field->text().isEmpty()) {
            field->setFocus();
            break;
        }
    }
}

// The limit is set at each showing, as the dialog may by then be on another screen.
void SignInDialog::showEvent(QShowEvent *event)
{
    // However long what it shows, the dialog and its buttons stay on the screen.
    if (const QScreen *shownOn = screen())
        setMaximumSize(shownOn->availableGeometry().size());
    QDialog::showEvent(event);
}

void SignInDialog::clearTyped()
{
    // Only the text goes; the rows stay for the question that follows.
    for (QLineEdit *field : {m_user, m_password, m_response}) {
        if (field)
            field->clear();
    }
}

// field refers to the member pointer itself, so setting it here is what setQuestion() sees when it
// works out the next row.
void SignInDialog::placeField(QLineEdit *&field, bool wanted, int row, const QString &label, bool echoed,
                              const char *name)
{
    if (!wanted) {
        if (field) {
            field->clear();
            // removeRow() deletes the field together with its label, so the pointer has to be
            // reset.
            m_form->removeRow(field);
            field = nullptr;
        }
        return;
    }
    if (!field) {
        field = new QLineEdit(this);
        field->setObjectName(QLatin1String(name));
        m_form->insertRow(row, label, field);
    } else if (auto *shown = qobject_cast<QLabel *>(m_form->labelForField(field))) {
        // A reused row may need another label: Password: becomes Passphrase: when a private key is
        // asked about next.
        shown->setText(label);
    }
    // Set on every call, because a response may be echoed for one question and hidden for the
    // next.
    field->setEchoMode(echoed ? QLineEdit::Normal : QLineEdit::Password);
    // Nothing typed in a hidden field may be dragged or copied out of it.
    field->setContextMenuPolicy(echoed ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

SignInDialog::~SignInDialog()
{
    // What was typed goes with the dialog; the fields' own undo history goes with them.
    for (QLineEdit *field : {m_user, m_password, m_response}) {
        // The child widgets are destroyed only after this body, so the pointers still hold.
        if (field)
            field->clear();
    }
}

void SignInDialog::offerRemember(bool offered, bool ticked)
{
    // A box that is not offered is also unticked, so no earlier tick remains behind it.
    m_remember->setChecked(offered && ticked);
    m_remember->setVisible(offered);
}

bool SignInDialog::remember() const
{
    // isHidden() tells of the box itself. isVisible() would be false here once the dialog has
    // closed, which is when the caller asks.
    return !m_remember->isHidden() && m_remember->isChecked();
}

QByteArray SignInDialog::user() const
{
    return valueOf(m_user);
}

QByteArray SignInDialog::password() const
{
    return valueOf(m_password);
}

QByteArray SignInDialog::response() const
{
    return valueOf(m_response);
}

// Checks the fields in order and stops at the first that does not fit. The dialog then stays open
// with its text, and finished is not emitted.
void SignInDialog::accept()
{
    // A sentence for each field, so that each reads whole in every language.
    const std::pair<const QLineEdit *, const char *> fields[] = {
        {m_user, QT_TR_NOOP("The user name is too long for the VPN client, which takes at most %1 bytes on one line; "
                            "nothing was sent.")},
        {m_password, QT_TR_NOOP("The password is too long for the VPN client, which takes at most %1 bytes on one line; "
                                "nothing was sent.")},
        {m_response, QT_TR_NOOP("The response is too long for the VPN client, which takes at most %1 bytes on one line; "
                                "nothing was sent.")}};
    for (const auto &[field, tooLong] : fields) {
        if (!field)
            continue;
        // A copy made only for the check, wiped whatever the outcome.
        QByteArray value = valueOf(field);
        const bool acceptable = SignIn::acceptable(value);
        SignIn::wipe(value);
        if (!acceptable) {
            // QT_TR_NOOP only marks the sentences for translation; they are translated here,
            // before the limit is put in.
            m_refusal->setText(tr(tooLong).arg(SignIn::kMaxValueBytes));
            m_refusal->show();
            return;
        }
    }
    // The base class hides the dialog and emits finished, on which the caller reads the values.
    QDialog::accept();
}

} // namespace varnholt
