"""Finds a push button by name in one application's accessibility tree, as a
screen reader would, through the AT-SPI registry.

    atspi_find_button.py APPLICATION[,APPLICATION...] NAME...

Prints "found: NAME" and exits 0 when the application shows a push button with
one of the names; 1 when it does not (within a few seconds); 77 when there is no
AT-SPI here to ask (no pyatspi, no accessibility bus)."""

import sys
import time

try:
    import pyatspi
except ImportError:
    print("no pyatspi", file=sys.stderr)
    sys.exit(77)


def buttons(node, depth=0):
    if node is None or depth > 60:
        return
    try:
        role = node.getRole()
        name = node.name
        count = node.childCount
    except Exception:
        return
    if role == pyatspi.ROLE_PUSH_BUTTON:
        yield name
    for index in range(count):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        yield from buttons(child, depth + 1)


def main():
    applications, names = set(sys.argv[1].split(",")), set(sys.argv[2:])
    try:
        desktop = pyatspi.Registry.getDesktop(0)
    except Exception as error:  # no registry: nothing to ask
        print(f"no accessibility registry: {error}", file=sys.stderr)
        sys.exit(77)
    seen = []
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
        seen = [app.name for app in apps if app is not None]
        for app in apps:
            if app is None or app.name not in applications:
                continue
            found = [name for name in buttons(app) if name in names]
            if found:
                print(f"found: {found[0]}")
                return 0
        time.sleep(0.25)
    print(f"no push button named {sorted(names)} in {sorted(applications)}; applications: {seen}", file=sys.stderr)
    return 1


sys.exit(main())
