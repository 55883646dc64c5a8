#!/usr/bin/env python3
"""The two things a window manager does for the test on a bare X server:
"focus" gives the keyboard to a process's window once it is mapped, as a
window manager activates a new window (without it the window never becomes
active and its fields never report focus); "close" asks the process's
windows to close (a WM_DELETE_WINDOW message), so that the program ends
normally and its exit checks run. Exits 1 when the process shows no window
within the time allowed."""
import argparse
import ctypes
import ctypes.util
import sys
import time

xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    # XEvent is a union padded to 24 longs.
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = Window
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XInternAtom.restype = Atom
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                            ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
xlib.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(WindowAttributes)]
xlib.XSetInputFocus.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_ulong]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
xlib.XSetErrorHandler.argtypes = [ErrorHandler]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

CLIENT_MESSAGE = 33
XA_CARDINAL = 6
IS_VIEWABLE = 2
REVERT_TO_PARENT = 2
CURRENT_TIME = 0


# A window that goes away between the query and the request raises an X
# error; Xlib's default handler would end this process, so it is ignored.
@ErrorHandler
def ignore_error(display, event):
    return 0


def pid_of(display, window, pid_atom):
    kind, size, count, left = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    if xlib.XGetWindowProperty(display, window, pid_atom, 0, 1, 0, XA_CARDINAL, ctypes.byref(kind),
                               ctypes.byref(size), ctypes.byref(count), ctypes.byref(left),
                               ctypes.byref(data)) != 0 or not data.value:
        return None
    # Format 32 properties come back as an array of longs.
    value = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value else None
    xlib.XFree(data)
    return value


def mapped_windows(display, pid):
    """The process's top-level windows that are mapped and viewable."""
    root = xlib.XDefaultRootWindow(display)
    pid_atom = xlib.XInternAtom(display, b"_NET_WM_PID", 0)
    parent, root_back = Window(), Window()
    children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
    if not xlib.XQueryTree(display, root, ctypes.byref(root_back), ctypes.byref(parent),
                           ctypes.byref(children), ctypes.byref(count)):
        return []
    windows = []
    for index in range(count.value):
        window = children[index]
        attributes = WindowAttributes()
        if (pid_of(display, window, pid_atom) == pid
                and xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes))
                and attributes.map_state == IS_VIEWABLE):
            windows.append(window)
    if children:
        xlib.XFree(children)
    return windows


def focus(display, window):
    xlib.XSetInputFocus(display, window, REVERT_TO_PARENT, CURRENT_TIME)


def close(display, window):
    event = Event()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("action", choices=["focus", "close"])
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--timeout", type=float, default=30)
    args = parser.parse_args()
    display = xlib.XOpenDisplay(None)
    if not display:
        print("cannot open the display")
        return 1
    xlib.XSetErrorHandler(ignore_error)
    deadline = time.monotonic() + args.timeout
    windows = mapped_windows(display, args.pid)
    while not windows and time.monotonic() < deadline:
        time.sleep(0.1)
        windows = mapped_windows(display, args.pid)
    for window in windows:
        (focus if args.action == "focus" else close)(display, window)
    xlib.XSync(display, 0)
    xlib.XCloseDisplay(display)
    if not windows:
        print("process %d showed no window within %g s" % (args.pid, args.timeout))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
