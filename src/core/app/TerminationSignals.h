#pragma once

#include <QObject>

class QSocketNotifier;

namespace varnholt {

// Turns SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C) into a signal on the event loop,
// so that the program ends as through Exit and stops its clients, instead of dying at once.
// Only one may exist at a time; the previous handlers come back when it goes.
class TerminationSignals final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TerminationSignals)

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void received(int signal);

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace varnholt
