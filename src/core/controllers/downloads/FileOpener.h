#pragma once

#include <QUrl>

// Opens a file in the system's default application for its type. The
// interface supplies the real one; the widget-free controllers and their
// tests only see this.
class FileOpener {
public:
    virtual ~FileOpener() = default;
    // False when the system refuses the address.
    virtual bool open(const QUrl &address) = 0;
};
