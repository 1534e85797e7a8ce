// For Varnholt's end-to-end tests on a headless GNOME Shell, which has no seat and lets no
// other program read its windows or take its picture: this extension, enabled only in the
// test's private session, answers on the session bus (gnomeshell.py asks it).
//   Windows()          the normal windows the shell has: pid, "minimized" or "shown",
//                      "focused" or "-", the frame's x,y,width,height, the title; one a line
//   Click(x, y)        a virtual pointer's left click at x,y on the screen
//   Screenshot(path)   the whole screen as a PNG
/* exported init */
const { Clutter, Gio, GLib, Meta, Shell } = imports.gi;
const Main = imports.ui.main;

const INTERFACE = `<node>
  <interface name="org.varnholt.E2E">
    <method name="Windows"><arg type="s" direction="out" name="windows"/></method>
    <method name="Click"><arg type="i" direction="in" name="x"/><arg type="i" direction="in" name="y"/></method>
    <method name="Screenshot"><arg type="s" direction="in" name="path"/></method>
  </interface>
</node>`;

class E2E {
    enable() {
        this._pointer = Clutter.get_default_backend().get_default_seat()
            .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, this);
        this._object.export(Gio.DBus.session, '/org/varnholt/E2E');
        // The name last: once it is on the bus, the test may call.
        this._name = Gio.bus_own_name(Gio.BusType.SESSION, 'org.varnholt.E2E',
            Gio.BusNameOwnerFlags.NONE, null, null, null);
        // The shell starts in its overview, which would take the clicks meant for windows.
        if (Main.layoutManager._startingUp)
            this._startup = Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
        else
            Main.overview.hide();
    }

    disable() {
        if (this._startup)
            Main.layoutManager.disconnect(this._startup);
        Gio.bus_unown_name(this._name);
        this._object.unexport();
        this._pointer = null;
    }

    Windows() {
        return global.display.list_all_windows()
            .filter(w => w.get_window_type() === Meta.WindowType.NORMAL)
            .map(w => {
                const r = w.get_frame_rect();
                return [w.get_pid(), w.minimized ? 'minimized' : 'shown', w.has_focus() ? 'focused' : '-',
                    `${r.x},${r.y},${r.width},${r.height}`, w.get_title()].join('\t');
            }).join('\n');
    }

    Click(x, y) {
        const button = (state) => this._pointer.notify_button(GLib.get_monotonic_time(),
            Clutter.BUTTON_PRIMARY, state);
        this._pointer.notify_absolute_motion(GLib.get_monotonic_time(), x, y);
        button(Clutter.ButtonState.PRESSED);
        button(Clutter.ButtonState.RELEASED);
    }

    ScreenshotAsync(params, invocation) {
        const [path] = params;
        const stream = Gio.File.new_for_path(path).replace(null, false, Gio.FileCreateFlags.NONE, null);
        new Shell.Screenshot().screenshot(false, stream, (screenshot, result) => {
            try {
                screenshot.screenshot_finish(result);
                stream.close(null);
                invocation.return_value(null);
            } catch (e) {
                invocation.return_dbus_error('org.varnholt.E2E.Failed', e.message);
            }
        });
    }
}

function init() {
    return new E2E();
}
