/*
 * Passes addresses to QDesktopServices and returns its answer to the caller.
 */
#include "ui/views/downloads/DesktopFileOpener.h"

#include <QDesktopServices>

bool DesktopFileOpener::open(const QUrl &address) {
    return QDesktopServices::openUrl(address);
}
