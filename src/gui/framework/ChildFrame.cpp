#include "gui/framework/ChildFrame.h"

#include "core/framework/Document.h"
#include "gui/framework/MdiFrame.h"
#include "gui/framework/PlainText.h"
#include "gui/framework/View.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <utility>

namespace varnholt {

ChildFrame::ChildFrame(QWidget *parent)
    : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt gives the window menu's Close the desktop's Close key (Ctrl+W); closing a window
    // ends what it runs, so only the program's own commands and the close box may do it.
    if (QMenu *menu = systemMenu()) {
        for (QAction *action : menu->actions())
            action->setShortcuts({});
    }
}

ChildFrame::~ChildFrame()
{
    // The view goes first, while this frame is whole: its removal may delete the document
    // and emit signals that this frame must no longer receive.
    if (Document *doc = document())
        doc->disconnect(this);
    delete std::exchange(m_view, nullptr);
}

void ChildFrame::setView(View *view)
{
    m_view = view;
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view, 1);
    m_status = new QLabel(body);
    m_status->setObjectName(QStringLiteral("frameStatus"));
    m_status->setContentsMargins(4, 2, 4, 2);
    // A long status never widens the window; what does not fit is cut.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);
    body->setFocusProxy(view);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (auto *frame = qobject_cast<MdiFrame *>(window()))
            frame->showContextMenu(this, m_view->mapToGlobal(pos));
    });
    setWidget(body);
    Document *doc = view->document();
    connect(doc, &Document::titleChanged, this, &ChildFrame::updateTitle);
    connect(doc, &Document::viewsChanged, this, &ChildFrame::updateTitle);
    connect(doc, &Document::stateChanged, this, &ChildFrame::updateIcon);
    connect(doc, &Document::stateChanged, this, &ChildFrame::updateStatus);
    m_icon = windowIcon();
    // Closing is deferred through WA_DeleteOnClose, so the document outlives this signal.
    connect(doc, &Document::closeRequested, this, &QWidget::close);
    updateTitle();
    updateIcon();
    updateStatus();
}

ChildFrame *ChildFrame::of(QObject *view)
{
    QObject *parent = view ? view->parent() : nullptr;
    while (parent && !qobject_cast<ChildFrame *>(parent))
        parent = parent->parent();
    return qobject_cast<ChildFrame *>(parent);
}

Document *ChildFrame::document() const
{
    return m_view ? m_view->document() : nullptr;
}

void ChildFrame::updateTitle()
{
    const Document *doc = document();
    if (!doc)
        return;
    QString title = doc->title();
    const QList<QObject *> views = doc->views();
    if (views.size() > 1)
        title += QStringLiteral(":%1").arg(views.indexOf(m_view) + 1);
    setWindowTitle(title);
}

void ChildFrame::updateStatus()
{
    const Document *doc = document();
    const QString text = doc ? doc->statusText() : QString();
    m_status->setText(text);
    m_status->setToolTip(plainToolTip(text));
    m_status->setVisible(!text.isEmpty());
}

void ChildFrame::updateIcon()
{
    const Document *doc = document();
    if (!doc || m_icon.isNull() || m_showsEnded == !doc->isActive())
        return;
    // The work went on again.
    if (m_showsEnded) {
        setWindowIcon(m_icon);
        m_showsEnded = false;
        return;
    }
    QIcon ended;
    for (const int size : {16, 22, 32})
        ended.addPixmap(m_icon.pixmap(size, QIcon::Disabled));
    setWindowIcon(ended);
    m_showsEnded = true;
}

} // namespace varnholt
