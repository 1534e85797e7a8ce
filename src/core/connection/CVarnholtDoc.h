#pragma once

#include "core/connection/Connection.h"
#include "core/framework/Document.h"

#include <QByteArray>
#include <QSet>

#include <functional>

namespace varnholt {

class ConnectionList;

// The document of one opened configuration: what the framework opens, shows and closes. What
// the connection does is its Connection's; the document opens it, closes it with its last
// window, mirrors its state for the windows, and saves its log.
class CVarnholtDoc final : public Document
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CVarnholtDoc)

public:
    // Asks where to save the log (empty: cancelled), and tells the user of a failure.
    struct SaveUi
    {
        std::function<QString(const QString &suggestedPath)> choosePath;
        std::function<void(const QString &message)> reportFailure;
    };

    explicit CVarnholtDoc(ConnectionList &connections, QObject *parent = nullptr);
    // Closes the connection.
    ~CVarnholtDoc() override;

    // False only when the run command cannot be looked up or the command line is refused;
    // a client that cannot start still opens, and its pane says why.
    bool OnOpenDocument(const QString &path) override;

    Connection &connection() const { return *m_connection; }
    // The command line as the registration forms it: run command, two blanks, quoted path.
    QByteArray commandLine() const;
    const LineLog &log() const;
    ClientProcess *client() const;
    // What the connection is doing; its summary is also the document's status text.
    const ConnectionState &connectionState() const;
    qint64 clientProcessId() const;

    // Stops the client and lets it go; later calls do nothing.
    void stopClient();

    // Whether the view is on screen: the connection's traffic is counted only while one is.
    void setViewShowing(QObject *view, bool showing);

    void setSaveUi(SaveUi ui) { m_saveUi = std::move(ui); }
    // Writes the log to path; refuses the configuration's own path. Returns an empty string
    // on success, else why it failed.
    QString saveLog(const QString &path) const;
    QString suggestedLogPath() const;

private:
    void OnFileSave();
    void showState();

    ConnectionList &m_connections;
    Connection *m_connection;
    SaveUi m_saveUi;
    QSet<QObject *> m_showing;
};

} // namespace varnholt
