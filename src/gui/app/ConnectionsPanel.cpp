/*
 * Shows the connection list through a search filter and turns keys, activation and menu choices
 * into requests. The list model feeds a filter model, the view shows the filter's rows, and a
 * delegate paints every entry from the model's roles. Rows therefore come in two numberings: the
 * view and the search work with filter rows, while connecting and the menu work with source rows,
 * so an index goes through mapToSource() before it reaches them. Connecting, removing, importing
 * and the like leave as signals, but a rename and the start switch are written to the model from
 * here. A stack swaps the view for a hint when there is nothing to show.
 */
#include "gui/app/ConnectionsPanel.h"

#include "core/connection/Connection.h"
#include "core/connection/OverallState.h"
#include "core/list/ConnectionListModel.h"
#include "core/list/ConnectionStore.h"
#include "gui/framework/MdiFrame.h"
#include "gui/res/Resources.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace varnholt {

namespace {

using Phase = ConnectionState::Phase;

// Two lines an entry: the state's icon, the name and the state word; under them the server
// and when it last connected. Everything is drawn as plain text: names come from file names.
class EntryDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height follows the view's font: two text lines with a margin above, between and below.
    // With a line of 16 pixels that is 2 * 16 + 3 * 4 = 44. paint() lays out by the same sums, so
    // a change here needs one there.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int line = option.fontMetrics.height();
        return {option.rect.width(), 2 * line + 3 * kMargin};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &item, const QModelIndex &index) const override
    {
        QStyleOptionViewItem option = item;
        // The style draws the background, selection and focus, as for an ordinary item. Text and
        // icon are emptied after initStyleOption(), which fills them from the model; otherwise the
        // style would draw them underneath the two lines painted below.
        initStyleOption(&option, index);
        option.text.clear();
        option.icon = {};
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);

        // An entry without a phase is painted as idle.
        const QVariant phase = index.data(ConnectionListModel::PhaseRole);
        const OverallState state = phase.isValid() ? overallState({Phase(phase.toInt())}) : OverallState::Idle;
        const int line = option.fontMetrics.height();
        // Laid out left to right, and mirrored for right to left, where the text's own
        // alignment turns with the painter's direction.
        const auto visual = [&option](const QRect &rect) { return QStyle::visualRect(option.direction, option.rect, rect); };
        const QRect iconRect(option.rect.left() + kMargin, option.rect.top() + kMargin, 2 * line, 2 * line);
        // One icon a state, kept: a new QIcon would read and render its SVG file for every entry.
        m_icons.try_emplace(state, res::stateIconPath(state)).first->second.paint(painter, visual(iconRect));

        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        const QColor text = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        QColor dim = text;
        dim.setAlphaF(0.7f);
        // QRect::right() is the last pixel inside, not the one after it. With the entry at x 0,
        // 200 wide, and a line of 16, the icon covers 4 to 35, the text starts at 43 and gets 199
        // - 4 - 43 = 152 pixels.
        const int left = iconRect.right() + kMargin * 2;
        QRect top(left, option.rect.top() + kMargin, option.rect.right() - kMargin - left, line);
        QRect bottom = top.translated(0, line + kMargin);

        // The view hands the same painter on to the next entry, so font and pen are put back at
        // the end.
        painter->save();
        const QString word = index.data(ConnectionListModel::StateRole).toString();
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(text);
        // The state word is reserved first and the name is shortened to what remains. Of 152
        // pixels, a word measured at 60 takes 68 with its gap and leaves 84 for the name; without
        // a word the name has the whole line.
        const int wordWidth = word.isEmpty() ? 0 : QFontMetrics(bold).horizontalAdvance(word) + kMargin * 2;
        const QString name = QFontMetrics(bold).elidedText(index.data(ConnectionListModel::NameRole).toString(), Qt::ElideRight,
                                                           top.width() - wordWidth);
        painter->drawText(visual(top), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
        painter->setFont(option.font);
        if (!word.isEmpty())
            painter->drawText(visual(top), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, word);
        painter->setPen(dim);
        // A missing file is told whole but for the middle of its path; otherwise when it was
        // last connected is, and the server takes what room is left.
        const QString missing = index.data(ConnectionListModel::MissingRole).toString();
        const QString server = index.data(ConnectionListModel::ServerRole).toString();
        if (!missing.isEmpty() || server.isEmpty()) {
            const QString detail = missing.isEmpty() ? index.data(ConnectionListModel::LastConnectedTextRole).toString() : missing;
            painter->drawText(visual(bottom), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              option.fontMetrics.elidedText(detail, Qt::ElideMiddle, bottom.width()));
        } else {
            const QString when = index.data(ConnectionListModel::LastConnectedTextRole).toString();
            // The time may take at most half the line, so a long one can't push the server out. Of
            // 152 pixels, a time of 100 is cut to 76 and the server gets 152 - 76 - 8 = 68; a time
            // of 50 stays whole and leaves 94.
            const int whenWidth = std::min(option.fontMetrics.horizontalAdvance(when), bottom.width() / 2);
            painter->drawText(visual(bottom), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                              option.fontMetrics.elidedText(when, Qt::ElideRight, whenWidth));
            painter->drawText(visual(bottom.adjusted(0, 0, -whenWidth - kMargin * 2, 0)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              option.fontMetrics.elidedText(server, Qt::ElideRight, bottom.width() - whenWidth - kMargin * 2));
        }
        painter->restore();
    }

private:
    static constexpr int kMargin = 4;
    // Mutable because paint() is const and fills it as states first appear.
    mutable std::map<OverallState, QIcon> m_icons;
};

} // namespace

// The stack is created before the three pages that take it as parent, which relies on the order of
// the members in the class. The model is kept by reference and must outlive the panel.
ConnectionsPanel::ConnectionsPanel(ConnectionListModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_filter(new ConnectionFilterModel(this))
    , m_search(new QLineEdit(this))
    , m_stack(new QStackedWidget(this))
    , m_list(new QListView(m_stack))
    , m_empty(new QLabel(m_stack))
    , m_noMatch(new QLabel(m_stack))
{
    setObjectName(QStringLiteral("connectionsPanel"));
    m_filter->setSourceModel(&model);

    m_search->setObjectName(QStringLiteral("connectionSearch"));
    m_search->setPlaceholderText(tr("Search connections (Ctrl+K)"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    // The filter is set first, since the row count read next depends on it. The first match
    // becomes the current entry, so that the menu and the Down key start from it.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_filter->setSearch(text);
        if (m_filter->rowCount() > 0)
            m_list->setCurrentIndex(m_filter->index(0, 0));
        updateEmpty();
    });
    // Return acts on the first match, whichever entry is current in the list.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_filter->rowCount() > 0)
            connectOrDisconnect(m_filter->mapToSource(m_filter->index(0, 0)).row());
    });

    m_list->setObjectName(QStringLiteral("connectionList"));
    m_list->setModel(m_filter);
    m_list->setItemDelegate(new EntryDelegate(m_list));
    // Holds because sizeHint() gives the same height for any entry; the view can then measure one
    // instead of all.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click is left out, so that it activates the entry instead of opening the name
    // editor.
    m_list->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->installEventFilter(this);
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &index) {
        connectOrDisconnect(m_filter->mapToSource(index).row());
    });
    // showMenu() works on the current entry, so the one under the pointer is made current first. A
    // click on empty space leaves the current entry as it was, and the menu is for that one.
    connect(m_list, &QListView::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = m_list->indexAt(pos);
        if (index.isValid())
            m_list->setCurrentIndex(index);
        showMenu(m_list->viewport()->mapToGlobal(pos));
    });

    m_empty->setObjectName(QStringLiteral("connectionsEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMargin(12);
    m_empty->setText(tr("No connections yet.\n\nChoose Import... in the Connect menu (Ctrl+I) to add the configurations "
                        "your VPN provider gave you: several files or a whole folder at once."));
    m_noMatch->setObjectName(QStringLiteral("connectionsNoMatch"));
    m_noMatch->setTextFormat(Qt::PlainText);
    m_noMatch->setWordWrap(true);
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_noMatch->setText(tr("No connection's name holds this text."));
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_noMatch);

    // F2 and Delete act on the current entry while the list has the focus (eventFilter()).
    m_rename = new QAction(tr("&Rename\tF2"), this);
    connect(m_rename, &QAction::triggered, this, [this] {
        if (m_list->currentIndex().isValid())
            m_list->edit(m_list->currentIndex());
    });
    // The text after the tab is just shown in the menu's shortcut column and registers no
    // shortcut.
    m_remove = new QAction(tr("Re&move...\tDelete"), this);
    connect(m_remove, &QAction::triggered, this, [this] {
        if (const QString path = currentPath(); !path.isEmpty())
            Q_EMIT removeRequested(path);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_search);
    layout->addWidget(m_stack, 1);

    connect(m_filter, &QAbstractItemModel::rowsInserted, this, &ConnectionsPanel::updateEmpty);
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, &ConnectionsPanel::updateEmpty);
    connect(m_filter, &QAbstractItemModel::modelReset, this, &ConnectionsPanel::updateEmpty);
    // Entries already in the model sent no signal to this panel, so the first page is chosen here.
    updateEmpty();
}

ConnectionsPanel::~ConnectionsPanel() = default;

void ConnectionsPanel::updateEmpty()
{
    // The source is asked first: an empty list shows the import hint even while a search text
    // stands. With five connections and no match, the other label is shown.
    QWidget *shown = m_model.rowCount() == 0 ? m_empty : m_filter->rowCount() == 0 ? m_noMatch : static_cast<QWidget *>(m_list);
    m_stack->setCurrentWidget(shown);
}

void ConnectionsPanel::focusSearch()
{
    m_search->setFocus(Qt::ShortcutFocusReason);
    // Typing then replaces the previous search.
    m_search->selectAll();
}

int ConnectionsPanel::currentSourceRow() const
{
    const QModelIndex index = m_list->currentIndex();
    // The filter's row 0 may be, say, row 3 of the model.
    return index.isValid() ? m_filter->mapToSource(index).row() : -1;
}

QString ConnectionsPanel::currentPath() const
{
    const int row = currentSourceRow();
    return row < 0 ? QString() : m_model.index(row).data(ConnectionListModel::PathRole).toString();
}

// Takes a row of the list model, not of the filter. The state is read at the moment of the call;
// an entry with no connection object counts as not active and asks to connect.
void ConnectionsPanel::connectOrDisconnect(int sourceRow)
{
    const QString path = m_model.index(sourceRow).data(ConnectionListModel::PathRole).toString();
    const Connection *connection = m_model.connectionAt(sourceRow);
    if (connection && connection->isActive())
        Q_EMIT disconnectRequested(path);
    else
        Q_EMIT connectRequested(path);
}

void ConnectionsPanel::showMenu(const QPoint &globalPos)
{
    // Not exec(): a menu that waits in an event loop of its own would hold the program.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("connectionMenu"));
    // A new menu is made at every call and deletes itself once closed. Rename and Remove belong to
    // the panel, so they survive it and can be added to the next one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const int row = currentSourceRow();
    // With no current entry there is nothing to act on, and the menu offers the import alone.
    if (row < 0) {
        connect(menu->addAction(tr("&Import...")), &QAction::triggered, this, &ConnectionsPanel::importRequested);
        menu->popup(globalPos);
        return;
    }
    const QString path = currentPath();
    const Connection *connection = m_model.connectionAt(row);
    const bool up = connection && connection->isActive();
    QAction *toggle = menu->addAction(up ? tr("&Disconnect") : tr("&Connect"));
    connect(toggle, &QAction::triggered, this, [this, row] { connectOrDisconnect(row); });
    menu->addSeparator();
    menu->addAction(m_rename);
    menu->addAction(m_remove);
    connect(menu->addAction(tr("Show in &Folder")), &QAction::triggered, this, [this, path] { Q_EMIT showInFolderRequested(path); });
    menu->addSeparator();
    QAction *atStart = menu->addAction(tr("Connect When Varnholt &Starts"));
    atStart->setCheckable(true);
    // Set before toggled is connected, so that showing the stored value doesn't write it back to
    // the model.
    atStart->setChecked(m_model.index(row).data(ConnectionListModel::ConnectAtStartRole).toBool());
    connect(atStart, &QAction::toggled, this, [this, row](bool on) { m_model.setConnectAtStart(row, on); });
    connect(menu->addAction(tr("Forget the Remembered &Password")), &QAction::triggered, this,
            [this, path] { Q_EMIT forgetPasswordRequested(path); });
    menu->popup(globalPos);
}

// Returning true ends the key press here; whatever isn't handled goes on to the field or the list
// as usual.
bool ConnectionsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_search) {
        // In an empty field Escape isn't taken and keeps its usual effect.
        if (key->key() == Qt::Key_Escape && !m_search->text().isEmpty()) {
            m_search->clear();
            return true;
        }
        if (key->key() == Qt::Key_Down && m_filter->rowCount() > 0) {
            m_list->setFocus(Qt::TabFocusReason);
            // An entry that is already current keeps its place.
            if (!m_list->currentIndex().isValid())
                m_list->setCurrentIndex(m_filter->index(0, 0));
            return true;
        }
    } else if (watched == m_list) {
        switch (key->key()) {
        case Qt::Key_Menu:
            // Opened from the keyboard there is no pointer position to use, so the menu appears at
            // the middle of the current entry.
            showMenu(m_list->viewport()->mapToGlobal(m_list->visualRect(m_list->currentIndex()).center()));
            return true;
        // Taken before the view sees it, as F2 may also be the platform's own edit key.
        case Qt::Key_F2:
            m_rename->trigger();
            return true;
        case Qt::Key_Delete:
            m_remove->trigger();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace varnholt
