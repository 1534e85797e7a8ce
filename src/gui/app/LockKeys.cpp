/*
 * Keeps a bit mask of the keyboard indicators that are lit and reads the three lock keys from it.
 * The constructor asks the X server for each key's bit and first state, subscribes to changes and
 * installs the event filter, which from then on replaces the mask and emits changed(). Without an
 * X display or the XKB extension the masks stay 0, so every key reads as off.
 */
#include "gui/app/LockKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <xcb/xcb.h>
// The header names a member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace varnholt {

LockKeys::LockKeys(QObject *parent)
    : QObject(parent)
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!display || !XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor))
        return;
    // Asked once: which indicator each key lights, and whether it is lit now.
    const auto indicator = [&](const char *name) -> unsigned int {
        // True means look up only: a name the server does not know gives None, and the key's mask
        // stays 0. An indicator at index 2 gives the mask 4.
        const Atom atom = XInternAtom(display, name, True);
        int index = 0;
        Bool on = False;
        if (atom == None || !XkbGetNamedIndicator(display, atom, &index, &on, nullptr, nullptr) || index < 0)
            return 0;
        const unsigned int mask = 1u << index;
        if (on)
            m_state |= mask;
        return mask;
    };
    m_capsMask = indicator("Caps Lock");
    m_numMask = indicator("Num Lock");
    m_scrollMask = indicator("Scroll Lock");
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbIndicatorStateNotify, XkbAllIndicatorsMask,
                          XkbAllIndicatorsMask);
    // The subscription may still sit in Xlib's output buffer; this sends it now.
    XFlush(display);
    m_xkbEventBase = eventBase;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

LockKeys::~LockKeys()
{
    // A base of -1 means the constructor returned early and installed no filter.
    if (m_xkbEventBase >= 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool LockKeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks events sent by another client, so it is masked off: 213 and 85 are
    // the same type.
    if ((event->response_type & 0x7f) != m_xkbEventBase)
        return false;
    // Every XKB event carries its kind where core events have their first pad byte.
    if (event->pad0 != XCB_XKB_INDICATOR_STATE_NOTIFY)
        return false;
    const auto *notify = static_cast<const xcb_xkb_indicator_state_notify_event_t *>(message);
    if (notify->state != m_state) {
        m_state = notify->state;
        Q_EMIT changed();
    }
    // Qt may want the event too.
    return false;
}

} // namespace varnholt
