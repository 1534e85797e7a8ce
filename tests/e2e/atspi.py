#!/usr/bin/python3
"""Drives Varnholt through the accessibility bus (AT-SPI), where no input can be sent to its
windows, as on a Wayland compositor without a seat. Finds things as a screen reader does: by
role and name, in the windows of the application named Varnholt.

usage: atspi.py COMMAND [ARGS]
  windows                      the program's windows: role, a tab, name; one a line
  press WINDOW NAME            does the first action of the button or menu item NAME (its name
                               up to a tab, where Qt puts the shortcut) in the window WINDOW;
                               returns when the program answers, i.e. after a modal dialog
                               that the action opens has closed
  set-text WINDOW FIELD TEXT   replaces the text of the editable text field FIELD
  labels WINDOW                the names of the labels in WINDOW (the status bar's among them)
  names WINDOW                 every node of WINDOW, the window's own included, whether shown
                               or not (a menu's items): its role, a tab and its name, a line
                               for each line of the name; a text field's placeholder text as
                               the name of a role "placeholder"
  message WINDOW               the message the status bar of WINDOW shows, empty without one
  items WINDOW                 the names of the items of the first list in WINDOW, one a line,
                               in the order the list shows them
  text WINDOW NAME             the whole text of the read-only text NAME (the message pane,
                               "Messages")
  line WINDOW NAME OFFSET      the line of that text at OFFSET (-1: its last line), as a
                               screen reader reads a line
  selection WINDOW NAME        the selected part of that text, empty without a selection
  char-box WINDOW NAME OFFSET  where the character at OFFSET of that text is on the screen:
                               "X Y WIDTH HEIGHT"
  registry-pid                 the process id of the registry daemon on the accessibility bus

Exit status 0 on success, 1 when the window or the control is not there, 2 on misuse.
Uses the accessibility bus that org.a11y.Bus on the session bus names.
"""

import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

APPLICATION = "Varnholt"
# The getters used here are marked deprecated in favour of properties that this version of
# libatspi does not have yet.
warnings.simplefilter("ignore", DeprecationWarning)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == APPLICATION:
            return app
    return None


def window(title):
    app = application()
    if app is None:
        return None
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        if w is not None and w.get_name() == title:
            return w
    return None


def find(node, predicate):
    if predicate(node):
        return node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            found = find(child, predicate)
            if found is not None:
                return found
    return None


def each(node, predicate, out):
    if predicate(node):
        out.append(node)
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            each(child, predicate, out)
    return out


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    command, args = argv[1], argv[2:]
    try:
        if command == "registry-pid" and not args:
            bus = Atspi.get_desktop(0)  # starts the registry if it is not running yet
            pid = bus.get_process_id()
            print(pid)
            return 0
        if command == "windows" and not args:
            app = application()
            if app is None:
                return 1
            for i in range(app.get_child_count()):
                w = app.get_child_at_index(i)
                if w is not None:
                    print(f"{w.get_role_name()}\t{w.get_name()}")
            return 0
        if not args:
            print(__doc__, file=sys.stderr)
            return 2
        top = window(args[0])
        if top is None:
            print(f"atspi.py: no window {args[0]!r}", file=sys.stderr)
            return 1
        if command == "press" and len(args) == 2:
            target = find(top, lambda n: n.get_role_name() in ("push button", "menu item")
                          and n.get_name().split("\t")[0] == args[1]
                          and n.get_action_iface() is not None
                          and n.get_action_iface().get_n_actions() > 0)
            if target is None:
                print(f"atspi.py: no button {args[1]!r} that can be pressed in {args[0]!r}", file=sys.stderr)
                return 1
            target.get_action_iface().do_action(0)
            return 0
        if command == "set-text" and len(args) == 3:
            field = find(top, lambda n: n.get_role_name() == "text" and n.get_name() == args[1])
            if field is None or field.get_editable_text_iface() is None:
                print(f"atspi.py: no editable field {args[1]!r} in {args[0]!r}", file=sys.stderr)
                return 1
            return 0 if field.get_editable_text_iface().set_text_contents(args[2]) else 1
        if command in ("text", "line", "selection", "char-box") and len(args) == (2 if command in ("text", "selection") else 3):
            pane = find(top, lambda n: n.get_role_name() == "text" and n.get_name() == args[1]
                        and n.get_text_iface() is not None)
            if pane is None:
                print(f"atspi.py: no text {args[1]!r} in {args[0]!r}", file=sys.stderr)
                return 1
            text = pane.get_text_iface()
            count = text.get_character_count()
            if command == "text":
                print(text.get_text(0, count))
            elif command == "line":
                offset = int(args[2])
                offset = count - 1 if offset < 0 else offset
                # Qt answers the older GetTextAtOffset, not GetStringAtOffset.
                line = text.get_text_at_offset(offset, Atspi.TextBoundaryType.LINE_START)
                print(line.content.rstrip("\n"))
            elif command == "char-box":
                box = text.get_character_extents(int(args[2]), Atspi.CoordType.SCREEN)
                print(f"{box.x} {box.y} {box.width} {box.height}")
            else:
                for i in range(text.get_n_selections()):
                    part = text.get_selection(i)
                    print(text.get_text(part.start_offset, part.end_offset))
            return 0
        if command == "message" and len(args) == 1:
            bar = find(top, lambda n: n.get_role_name() == "status bar")
            if bar is None:
                print(f"atspi.py: no status bar in {args[0]!r}", file=sys.stderr)
                return 1
            print(bar.get_name())
            return 0
        if command == "items" and len(args) == 1:
            found = find(top, lambda n: n.get_role_name() == "list")
            if found is None:
                print(f"atspi.py: no list in {args[0]!r}", file=sys.stderr)
                return 1
            for i in range(found.get_child_count()):
                item = found.get_child_at_index(i)
                if item is not None and item.get_role_name() == "list item":
                    print(item.get_name())
            return 0
        if command == "names" and len(args) == 1:
            for node in each(top, lambda n: True, []):
                role = node.get_role_name()
                for line in node.get_name().split("\n"):
                    print(f"{role}\t{line}")
                placeholder = node.get_attributes().get("placeholder-text") if role == "text" else None
                if placeholder:
                    print(f"placeholder\t{placeholder}")
            return 0
        if command == "labels" and len(args) == 1:
            for label in each(top, lambda n: n.get_role_name() == "label", []):
                print(label.get_name())
            return 0
    except GLib.Error as error:
        print(f"atspi.py {command}: {error.message}", file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
