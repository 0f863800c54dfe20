"""Reads the error box of a start that failed, as a screen reader sees it, and closes it.

The box must belong to the given process, be titled Tronvale, show exactly the given message,
and close with its OK button. Exits non-zero on the first thing that is not so.
Usage: startup_error.py PID MESSAGE
"""

import sys

import pyatspi

import atspi_tree
from atspi_tree import fail, wait_for, walk

atspi_tree.NAME = "startup error box"


def main():
    pid, message = int(sys.argv[1]), sys.argv[2]

    def application():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    app = wait_for(f"process {pid} on the accessibility bus", application, seconds=15)

    def box():
        for node in walk(app):
            if node.getRoleName() in ("alert", "dialog", "frame", "window") and node.name == "Tronvale":
                return node
        return None

    window = wait_for("a window titled Tronvale", box, seconds=15)
    texts = [n.name for n in walk(window) if n.getRoleName() == "label" and n.name]
    if message not in texts:
        fail(f"the box shows {texts!r}, not {message!r}")
    buttons = [n for n in walk(window) if n.getRoleName() == "push button"]
    if [b.name for b in buttons] != ["OK"]:
        fail(f"the box has the buttons {[b.name for b in buttons]!r}, not OK alone")
    action = buttons[0].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names and "press" not in names:
        fail(f"OK has no press action: {names!r}")
    action.doAction(names.index("Press" if "Press" in names else "press"))


if __name__ == "__main__":
    main()
