#pragma once

// What the widget-free controllers need to know of the console's window;
// the interface supplies the real one.
class WindowPresence {
public:
    virtual ~WindowPresence() = default;
    // The window is the one the user works in (it has the keyboard).
    virtual bool isActive() const = 0;
    // Raises the window and opens its downloads drop-down.
    virtual void showDownloads() = 0;
};
