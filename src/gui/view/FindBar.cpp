/*
 * Lines up a text field, a match count and three buttons, and relays between them, the find
 * controller and the listeners of its signals. Typed text goes to the controller, and the count it
 * reports comes back into the label. Stepping through matches is only signalled, by button or by
 * key. The bar has to be shown before its text counts, since a hidden one sends an empty text.
 */
#include "gui/view/FindBar.h"

#include "core/log/FindController.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace varnholt {

FindBar::FindBar(FindController *find, QWidget *parent)
    : QWidget(parent)
    , m_find(find)
    , m_text(new QLineEdit(this))
    , m_count(new QLabel(this))
{
    setObjectName(QStringLiteral("findBar"));
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(tr("&Find:"), this);
    label->setBuddy(m_text);
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setAccessibleName(tr("Find"));
    m_text->setClearButtonEnabled(true);
    m_count->setObjectName(QStringLiteral("findCount"));
    m_count->setTextFormat(Qt::PlainText);
    const auto button = [this](const QString &text, const QString &name) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setAccessibleName(name);
        b->setToolTip(name);
        // Tab reaches the button but a click does not focus it, so the caret stays in the text
        // field while the user clicks through the matches.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    QToolButton *previousButton = button(QStringLiteral("\u2191"), tr("Previous match"));
    QToolButton *nextButton = button(QStringLiteral("\u2193"), tr("Next match"));
    QToolButton *closeButton = button(QStringLiteral("\u00d7"), tr("Close the find bar"));
    layout->addWidget(label);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_count);
    layout->addWidget(previousButton);
    layout->addWidget(nextButton);
    layout->addWidget(closeButton);
    // A hidden bar finds nothing, whatever its field holds.
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString &text) { m_find->setText(isVisible() ? text : QString()); });
    connect(m_find, &FindController::countChanged, m_count, &QLabel::setText);
    connect(previousButton, &QToolButton::clicked, this, &FindBar::previous);
    connect(nextButton, &QToolButton::clicked, this, &FindBar::next);
    connect(closeButton, &QToolButton::clicked, this, &FindBar::closeBar);
}

QString FindBar::text() const
{
    return m_text->text();
}

void FindBar::open()
{
    show();
    m_text->selectAll();
    m_text->setFocus(Qt::ShortcutFocusReason);
    // textChanged does not fire when the field still holds its old text, so the controller,
    // emptied by closeBar(), is told here.
    m_find->setText(text());
}

void FindBar::closeBar()
{
    hide();
    // Empties the search but not the field, so that open() can offer the old text again.
    m_find->setText({});
    Q_EMIT closed();
}

QString FindBar::count() const
{
    return m_count->text();
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    // QLineEdit leaves Return and Escape unaccepted, so they come up here from the field.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & Qt::ShiftModifier)
            Q_EMIT previous();
        else
            Q_EMIT next();
        return;
    case Qt::Key_Escape:
        closeBar();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace varnholt
