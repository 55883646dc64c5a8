#!/usr/bin/env python3
"""Asks the top-level X11 windows of a process to close, as a window
manager does when the user closes a window (a WM_DELETE_WINDOW message),
so that the program ends normally and its exit checks run. Exits 1 when the
process has no such window."""
import argparse
import ctypes
import ctypes.util
import sys

# Only the few Xlib calls needed; the display is the one in $DISPLAY.
xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong
Atom = ctypes.c_ulong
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
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

CLIENT_MESSAGE = 33
XA_CARDINAL = 6


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    # XEvent is a union padded to 24 longs.
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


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


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pid", type=int, required=True)
    args = parser.parse_args()
    display = xlib.XOpenDisplay(None)
    if not display:
        print("cannot open the display")
        return 1
    root = xlib.XDefaultRootWindow(display)
    pid_atom = xlib.XInternAtom(display, b"_NET_WM_PID", 0)
    protocols = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    delete = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    parent, root_back = Window(), Window()
    children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
    xlib.XQueryTree(display, root, ctypes.byref(root_back), ctypes.byref(parent), ctypes.byref(children),
                    ctypes.byref(count))
    closed = 0
    for index in range(count.value):
        window = children[index]
        if pid_of(display, window, pid_atom) != args.pid:
            continue
        event = Event()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = protocols
        event.xclient.format = 32
        event.xclient.data[0] = delete
        xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        closed += 1
    if children:
        xlib.XFree(children)
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)
    if not closed:
        print("no top-level window of process %d" % args.pid)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
