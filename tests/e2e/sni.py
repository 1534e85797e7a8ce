#!/usr/bin/python3
"""Looks at StatusNotifierItems through the session bus, as a notification area sees them.

usage: sni.py COMMAND [ARGS]
  owned NAME             exit 0 when NAME has an owner on the bus
  host                   exit 0 when a watcher is on the bus and says a host is registered
  items                  the watcher's RegisteredStatusNotifierItems, one a line
  host-names             the names of hosts on the bus (org.kde.StatusNotifierHost-...), one a line
  item-of-pid PID        the registered item ("bus-name/path") whose connection belongs to PID
  tooltip ITEM           the item's ToolTip: its title, then its text if any, as lines
  menu-path ITEM         the object path the item gives as its Menu
  menu ITEM              the labels of the item's menu (com.canonical.dbusmenu GetLayout), one
                         a line, indented by two blanks a level; nothing when it has no menu
  activate ITEM          calls Activate(0, 0) on the item, as a click in the area does
  icon ITEM              what the area draws as the item's icon: its IconName and a digest
                         of its IconPixmap, on one line
  menu-click ITEM LABEL  clicks the first entry of the item's menu whose label starts with
                         LABEL, as the area does when the user chooses it

Exit status 0 on success, 1 when asked about something that is not there, 2 on misuse.
Uses the bus in DBUS_SESSION_BUS_ADDRESS.
"""

import hashlib
import sys

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM_INTERFACE = "org.kde.StatusNotifierItem"
HOST_PREFIX = "org.kde.StatusNotifierHost-"
MENU_INTERFACE = "com.canonical.dbusmenu"
# Qt names this path when the icon has no context menu; it exports nothing there.
NO_MENU_PATHS = ("", "/", "/NO_DBUSMENU")
TIMEOUT_MS = 10000


def call(bus, name, path, interface, method, args=None, reply=None):
    return bus.call_sync(name, path, interface, method, args,
                         GLib.VariantType.new(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, TIMEOUT_MS, None).unpack()


def prop(bus, name, path, interface, key):
    return call(bus, name, path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", (interface, key)), "(v)")[0]


def items(bus):
    return list(prop(bus, WATCHER, WATCHER_PATH, WATCHER, "RegisteredStatusNotifierItems"))


def split_item(item):
    # An item is registered as "bus-name/object/path", as "bus-name@/object/path" (GNOME
    # Shell's AppIndicator extension) or as a bare bus name (the default path). A bus name
    # holds neither "/" nor "@", so the first of them ends it.
    name, _, path = item.partition("/")
    name, at, _ = name.partition("@")
    if at:
        return name, item[len(name) + 1:]
    if not path:
        return name, "/StatusNotifierItem"
    return name, "/" + path


def pid_of(bus, name):
    return call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), "(u)")[0]


def labels(layout, depth, out):
    _, properties, children = layout
    # What the user sees: an entry the program hides (a command for the active connection
    # while none is active) is no label.
    if properties.get("visible", True) is False:
        return
    label = properties.get("label")
    if label is not None and depth > 0:
        out.append("  " * (depth - 1) + label.replace("_", "", 1))
    for child in children:
        labels(child, depth + 1, out)


def find_entry(layout, prefix):
    entry_id, properties, children = layout
    if properties.get("visible", True) is False:
        return None
    label = properties.get("label")
    if label is not None and label.replace("_", "", 1).startswith(prefix):
        return entry_id
    for child in children:
        found = find_entry(child, prefix)
        if found is not None:
            return found
    return None


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    command, args = argv[1], argv[2:]
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    try:
        if command == "owned" and len(args) == 1:
            return 0 if call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "NameHasOwner", GLib.Variant("(s)", (args[0],)), "(b)")[0] else 1
        if command == "host":
            return 0 if prop(bus, WATCHER, WATCHER_PATH, WATCHER, "IsStatusNotifierHostRegistered") else 1
        if command == "host-names":
            for owned in call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                              "ListNames", None, "(as)")[0]:
                if owned.startswith(HOST_PREFIX):
                    print(owned)
            return 0
        if command == "items":
            for item in items(bus):
                print(item)
            return 0
        if command == "item-of-pid" and len(args) == 1:
            for item in items(bus):
                if str(pid_of(bus, split_item(item)[0])) == args[0]:
                    print(item)
                    return 0
            return 1
        if command == "menu-click" and len(args) == 2:
            name, path = split_item(args[0])
            menu = prop(bus, name, path, ITEM_INTERFACE, "Menu")
            if menu in NO_MENU_PATHS:
                return 1
            # As a host does before it shows the menu: the program brings it up to date.
            call(bus, name, menu, MENU_INTERFACE, "AboutToShow", GLib.Variant("(i)", (0,)), "(b)")
            _, layout = call(bus, name, menu, MENU_INTERFACE, "GetLayout",
                             GLib.Variant("(iias)", (0, -1, ["label"])), "(u(ia{sv}av))")
            entry = find_entry(layout, args[1])
            if entry is None:
                return 1
            call(bus, name, menu, MENU_INTERFACE, "Event",
                 GLib.Variant("(isvu)", (entry, "clicked", GLib.Variant("i", 0), 0)))
            return 0
        if len(args) != 1:
            print(__doc__, file=sys.stderr)
            return 2
        name, path = split_item(args[0])
        if command == "tooltip":
            _, _, title, text = prop(bus, name, path, ITEM_INTERFACE, "ToolTip")
            print(title)
            if text:
                print(text)
            return 0
        if command == "menu-path":
            print(prop(bus, name, path, ITEM_INTERFACE, "Menu"))
            return 0
        if command == "menu":
            menu = prop(bus, name, path, ITEM_INTERFACE, "Menu")
            if menu in NO_MENU_PATHS:
                return 0
            _, layout = call(bus, name, menu, MENU_INTERFACE, "GetLayout",
                             GLib.Variant("(iias)", (0, -1, ["label"])), "(u(ia{sv}av))")
            out = []
            labels(layout, 0, out)
            for line in out:
                print(line)
            return 0
        if command == "icon":
            pixmaps = prop(bus, name, path, ITEM_INTERFACE, "IconPixmap")
            digest = hashlib.sha256()
            for width, height, data in pixmaps:
                digest.update(f"{width}x{height}:".encode() + bytes(data))
            print(prop(bus, name, path, ITEM_INTERFACE, "IconName"), digest.hexdigest())
            return 0
        if command == "activate":
            call(bus, name, path, ITEM_INTERFACE, "Activate", GLib.Variant("(ii)", (0, 0)))
            return 0
    except GLib.Error as error:
        print(f"sni.py {command}: {error.message}", file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
