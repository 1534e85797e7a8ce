#include "gui/app/SignInDialog.h"

#include "core/connection/SignIn.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace varnholt {

namespace {

QByteArray valueOf(const QLineEdit *field)
{
    return field ? field->text().toUtf8() : QByteArray();
}

} // namespace

SignInDialog::SignInDialog(const QString &title, const QString &message, Fields fields, const QString &userName,
                           QWidget *parent)
    : QDialog(parent)
    , m_refusal(new QLabel(this))
    , m_address(new QLabel(this))
    , m_remember(new QCheckBox(QStringLiteral("Remember"), this))
    , m_form(new QFormLayout)
{
    setObjectName(QStringLiteral("signInDialog"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("signInMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    // Wide enough for a sentence or two of the server's on a few lines, not a narrow column.
    text->setMinimumWidth(text->fontMetrics().averageCharWidth() * 50);
    layout->addWidget(text);
    m_address->setObjectName(QStringLiteral("signInAddress"));
    m_address->setTextFormat(Qt::RichText);
    m_address->setOpenExternalLinks(true);
    m_address->setTextInteractionFlags(Qt::TextBrowserInteraction);
    m_address->hide();
    layout->addWidget(m_address);
    layout->addLayout(m_form);
    if (fields.user) {
        m_user = addField(QStringLiteral("User name:"), true);
        m_user->setObjectName(QStringLiteral("signInUser"));
        m_user->setText(userName);
    }
    if (fields.password) {
        m_password = addField(fields.passphrase ? QStringLiteral("Passphrase:") : QStringLiteral("Password:"), false);
        m_password->setObjectName(QStringLiteral("signInPassword"));
    }
    if (fields.response) {
        m_response = addField(QStringLiteral("Response:"), fields.responseEchoed);
        m_response->setObjectName(QStringLiteral("signInResponse"));
    }
    m_remember->setObjectName(QStringLiteral("signInRemember"));
    m_remember->setToolTip(QStringLiteral("Keep the user name and password for this configuration in the desktop's "
                                          "secret store, and sign in with them without asking"));
    m_remember->hide();
    m_form->addRow(m_remember);
    m_refusal->setObjectName(QStringLiteral("signInRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    layout->addWidget(m_refusal);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Sign in"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The first field still to fill has the focus.
    for (QLineEdit *field : {m_user, m_password, m_response}) {
        if (field && field->text().isEmpty()) {
            field->setFocus();
            break;
        }
    }
}

SignInDialog::~SignInDialog()
{
    // What was typed goes with the dialog; the fields' own undo history goes with them.
    for (QLineEdit *field : {m_user, m_password, m_response}) {
        if (field)
            field->clear();
    }
}

void SignInDialog::setAddress(const QString &url)
{
    const QString escaped = url.toHtmlEscaped();
    m_address->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped));
    m_address->show();
}

void SignInDialog::offerRemember(bool ticked)
{
    m_remember->setChecked(ticked);
    m_remember->show();
}

bool SignInDialog::remember() const
{
    return !m_remember->isHidden() && m_remember->isChecked();
}

QLineEdit *SignInDialog::addField(const QString &label, bool echoed)
{
    auto *field = new QLineEdit(this);
    if (!echoed) {
        field->setEchoMode(QLineEdit::Password);
        // Nothing typed in a hidden field may be dragged or copied out of it.
        field->setContextMenuPolicy(Qt::NoContextMenu);
    }
    m_form->addRow(label, field);
    return field;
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

void SignInDialog::accept()
{
    const std::pair<const QLineEdit *, QString> fields[] = {
        {m_user, QStringLiteral("user name")}, {m_password, QStringLiteral("password")}, {m_response, QStringLiteral("response")}};
    for (const auto &[field, name] : fields) {
        if (!field)
            continue;
        QByteArray value = valueOf(field);
        const bool acceptable = SignIn::acceptable(value);
        SignIn::wipe(value);
        if (!acceptable) {
            m_refusal->setText(QStringLiteral("The %1 is too long for the VPN client, which takes at most %2 bytes on one "
                                              "line; nothing was sent.")
                                   .arg(name)
                                   .arg(SignIn::kMaxValueBytes));
            m_refusal->show();
            return;
        }
    }
    QDialog::accept();
}

} // namespace varnholt
