#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

namespace varnholt {

class ConnectionFilterModel;
class ConnectionListModel;

// The list of connections in the main window: a search field above the entries, each
// entry with its name, its live state and, below, its server and when it last connected.
// What is done to an entry goes out as a request with the configuration's path; the
// application does it.
class ConnectionsPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectionsPanel)

public:
    explicit ConnectionsPanel(ConnectionListModel &model, QWidget *parent = nullptr);
    ~ConnectionsPanel() override;

    QLineEdit *searchField() const { return m_search; }
    QListView *listView() const { return m_list; }
    ConnectionFilterModel *filter() const { return m_filter; }
    // The cursor into the search field, its text selected.
    void focusSearch();
    // The entry's menu, for the entry under the cursor or the current one.
    void showMenu(const QPoint &globalPos);

Q_SIGNALS:
    void connectRequested(const QString &path);
    void disconnectRequested(const QString &path);
    void removeRequested(const QString &path);
    void showInFolderRequested(const QString &path);
    void forgetPasswordRequested(const QString &path);
    void importRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The entry's row in the list model, or -1.
    int currentSourceRow() const;
    QString currentPath() const;
    void connectOrDisconnect(int sourceRow);
    void updateEmpty();

    ConnectionListModel &m_model;
    ConnectionFilterModel *m_filter;
    QLineEdit *m_search;
    QStackedWidget *m_stack;
    QListView *m_list;
    QLabel *m_empty;
    QLabel *m_noMatch;
    QAction *m_rename;
    QAction *m_remove;
};

} // namespace varnholt
