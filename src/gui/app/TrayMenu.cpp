#include "gui/app/TrayMenu.h"

#include <QAction>
#include <QMenu>

namespace varnholt {

TrayMenu::TrayMenu(QObject *parent)
    : QObject(parent)
    , m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    QAction *show = m_menu->addAction(QStringLiteral("Show Varnholt"));
    show->setObjectName(QStringLiteral("trayShow"));
    connect(show, &QAction::triggered, this, &TrayMenu::showRequested);
    m_menu->addSeparator();
    m_entriesEnd = m_menu->addSeparator();
    QAction *exit = m_menu->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("trayExit"));
    connect(exit, &QAction::triggered, this, &TrayMenu::exitRequested);
    connect(m_menu.get(), &QMenu::aboutToShow, this, &TrayMenu::aboutToShow);
}

TrayMenu::~TrayMenu() = default;

void TrayMenu::setEntries(const QList<Entry> &entries)
{
    // The menu is kept as it is while nothing shown changes: states change often.
    if (entries == m_entries)
        return;
    m_entries = entries;
    qDeleteAll(std::exchange(m_entryActions, {}));
    for (const Entry &entry : entries) {
        // An ampersand in a file name is no mnemonic.
        QString label = entry.label;
        auto *action = new QAction(label.replace(QLatin1Char('&'), QStringLiteral("&&")), m_menu.get());
        action->setObjectName(QStringLiteral("trayConnection"));
        action->setCheckable(true);
        action->setChecked(entry.open);
        action->setData(entry.path);
        connect(action, &QAction::triggered, this,
                [this, path = entry.path, open = entry.open] { Q_EMIT entryChosen(path, open); });
        m_menu->insertAction(m_entriesEnd, action);
        m_entryActions.append(action);
    }
}

} // namespace varnholt
