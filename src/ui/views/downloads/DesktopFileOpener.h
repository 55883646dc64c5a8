#pragma once

#include "core/controllers/downloads/FileOpener.h"

// Opens files through the desktop's default application for their type.
class DesktopFileOpener : public FileOpener {
public:
    bool open(const QUrl &address) override;
};
