#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace varnholt {

// Whether Caps Lock, Num Lock and Scroll Lock are on, from the X server's keyboard
// indicators. The server tells of every change, so no key press waits on it; where the
// program does not run on X11 all stay off.
class LockKeys final : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LockKeys)

public:
    explicit LockKeys(QObject *parent = nullptr);
    ~LockKeys() override;

    bool caps() const { return m_state & m_capsMask; }
    bool num() const { return m_state & m_numMask; }
    bool scroll() const { return m_state & m_scrollMask; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    void changed();

private:
    int m_xkbEventBase = -1;
    unsigned int m_capsMask = 0;
    unsigned int m_numMask = 0;
    unsigned int m_scrollMask = 0;
    unsigned int m_state = 0;
};

} // namespace varnholt
