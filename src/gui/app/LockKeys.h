#pragma once

namespace varnholt {

// Whether Caps Lock, Num Lock and Scroll Lock are on. Read from the X server's keyboard
// indicators; all off where the program does not run on X11.
struct LockKeys
{
    bool caps = false;
    bool num = false;
    bool scroll = false;

    static LockKeys current();
};

} // namespace varnholt
