#pragma once

#include "core/controllers/downloads/WindowPresence.h"

// The console's own window as the downloads controller sees it: active
// while one of the program's windows has the keyboard; shown by raising the
// window that holds a visible downloads bar and opening its drop-down.
class ConsoleWindowPresence : public WindowPresence {
public:
    bool isActive() const override;
    void showDownloads() override;
};
