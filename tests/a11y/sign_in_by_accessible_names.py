#!/usr/bin/env python3
"""Signs in to the console as an assistive tool would: every control is
found on the accessibility bus by its accessible name and role only, keys
are typed through the bus, buttons are pressed through their actions. Exits
0 once the main frame shows the dashboard; otherwise prints the accessible
tree it saw and exits 1."""
import argparse
import sys
import time

from dogtail.config import config

config.logDebugToFile = False
config.logDebugToStdOut = False
# dogtail's own waits between actions; ours below wait on conditions.
config.actionDelay = 0.2
config.typingDelay = 0.1
config.defaultDelay = 0.2

import pyatspi  # noqa: E402
from dogtail import rawinput, tree  # noqa: E402

APP_NAME = "TXP-Admin"
PHONE = "1000000001"  # the demo administrator, after the preselected +20
CODE = "123456"
ADMINISTRATOR = "Demo Administrator"
# Each wait on a condition ends after this many seconds; the first, for a
# console built with sanitizers to start on a busy machine, may take longer.
TIMEOUT = 30
START_TIMEOUT = 60
STARTED = time.monotonic()


def step(text):
    print("[%5.1f s] %s" % (time.monotonic() - STARTED, text), flush=True)


def walk(node, depth=0):
    try:
        children = list(node)
    except Exception:
        children = []
    yield depth, node
    for child in children:
        if child is not None:
            yield from walk(child, depth + 1)


def dump(node):
    lines = []
    for depth, item in walk(node):
        try:
            states = item.getState()
            showing = "showing" if states.contains(pyatspi.STATE_SHOWING) else "hidden"
            line = "%s%s %r %s" % ("  " * depth, item.getRoleName(), item.name, showing)
            if item.getRoleName() == "text":
                line += " text=%r" % item.text
            lines.append(line)
        except Exception as error:
            lines.append("%s<gone: %s>" % ("  " * depth, error))
    return "\n".join(lines)


class Failure(Exception):
    pass


def wait_until(what, probe, timeout=TIMEOUT):
    """Polls probe until it returns something true, at most timeout seconds;
    returns that value or raises Failure naming what was awaited."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Failure:
            raise
        except Exception:
            # A node may vanish while the page changes under the search.
            value = None
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure("gave up after %d s waiting for %s" % (timeout, what))
        time.sleep(0.2)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(scope, role, name):
    """The first showing node under scope with this role and accessible name."""
    def matches(node):
        try:
            return node.getRoleName() == role and node.name == name and showing(node)
        except Exception:
            return False
    return pyatspi.utils.findDescendant(scope, matches)


def control(scope, role, name):
    return wait_until("a showing %s named %r" % (role, name), lambda: find(scope, role, name))


def alive(pid):
    """Running and not a zombie (the runner reaps the console only at its end)."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def console_application(pid):
    """The console's application on the bus: its name, and the process
    started for this run (another console may share the desktop)."""
    def probe():
        if not alive(pid):
            raise Failure("the console (process %d) exited before it showed on the bus" % pid)
        for app in tree.root.applications():
            if app.name == APP_NAME and app.get_process_id() == pid:
                return app
        return None
    return wait_until("the application %r of process %d" % (APP_NAME, pid), probe, START_TIMEOUT)


def focus(field):
    # Keys go to the window that has the keyboard; the field reports focus
    # only once its window is active, so typing never starts too early.
    field.grabFocus()
    wait_until("%r to have the focus" % field.name,
               lambda: field.getState().contains(pyatspi.STATE_FOCUSED))


def type_into(field, text):
    focus(field)
    rawinput.typeText(text)
    wait_until("%r to read %r" % (field.name, text), lambda: field.text == text)


def sign_in(app):
    type_into(control(app, "text", "Phone"), PHONE)
    step("typed the phone number")
    send = control(app, "push button", "Send OTP")
    wait_until("'Send OTP' to be enabled", lambda: send.sensitive)
    send.doActionNamed("Press")
    step("pressed 'Send OTP'")
    for index, digit in enumerate(CODE[:-1]):
        type_into(control(app, "text", "Code digit %d" % (index + 1)), digit)
    # The last digit starts the verification, and the page may be gone
    # before its cell could be read back.
    focus(control(app, "text", "Code digit %d" % len(CODE)))
    rawinput.typeText(CODE[-1])
    step("typed the code")

    # Only the main frame holds the main menu and the account of the signed-in
    # user, and only the dashboard page names itself so inside the frame's
    # page content.
    menu = control(app, "frame", "Main menu")
    control(menu, "push button", "Dashboard")
    control(app, "push button", "Account: " + ADMINISTRATOR)
    content = control(app, "filler", "Page content")
    control(content, "filler", "Dashboard")
    wait_until("the login page to leave", lambda: find(app, "filler", "Log in") is None)


def run(description, scenario):
    """Finds the console of --pid on the bus, signs in, then runs
    scenario(app); 0, or 1 with the accessible tree seen on a failure."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--pid", type=int, required=True, help="process id of the console")
    args = parser.parse_args()
    app = None
    try:
        app = console_application(args.pid)
        step("found the console on the accessibility bus")
        sign_in(app)
        step("signed in; the dashboard shows in the main frame")
        scenario(app)
    except Exception as error:
        print("FAILED: %s" % error)
        print("The accessible tree seen:")
        print(dump(app if app is not None else tree.root))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(run(__doc__, lambda app: None))
