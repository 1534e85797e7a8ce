#!/usr/bin/python3
"""Asks the test's extension in GNOME Shell (gnome-extension/ beside this file) on the
session bus what the shell shows, and acts as a person at its screen would.

usage: gnomeshell.py COMMAND [ARGS]
  windows            the shell's normal windows: pid, minimized|shown, focused|-,
                     x,y,width,height of the frame, title; tab-separated, one a line
  click X Y          a left click at X,Y on the screen
  screenshot PATH    the whole screen as a PNG in PATH

Exit status 0 on success, 1 when the shell does not answer, 2 on misuse.
"""

import os
import sys

from gi.repository import Gio, GLib

NAME = "org.varnholt.E2E"
PATH = "/org/varnholt/E2E"
TIMEOUT_MS = 10000


def call(bus, method, args, reply):
    return bus.call_sync(NAME, PATH, NAME, method, args, GLib.VariantType.new(reply),
                         Gio.DBusCallFlags.NONE, TIMEOUT_MS, None).unpack()


def main(argv):
    command, args = (argv[1], argv[2:]) if len(argv) > 1 else ("", [])
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    try:
        if command == "windows" and not args:
            windows = call(bus, "Windows", None, "(s)")[0]
            if windows:
                print(windows)
            return 0
        if command == "click" and len(args) == 2:
            call(bus, "Click", GLib.Variant("(ii)", (int(args[0]), int(args[1]))), "()")
            return 0
        if command == "screenshot" and len(args) == 1:
            call(bus, "Screenshot", GLib.Variant("(s)", (os.path.abspath(args[0]),)), "()")
            return 0
    except GLib.Error as error:
        print(f"gnomeshell.py {command}: {error.message}", file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
