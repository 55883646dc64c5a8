#pragma once

#include "core/controllers/downloads/FileOpener.h"

#include <QList>
#include <QUrl>

// A file opener that keeps every address it is asked to open, in order, and
// always succeeds: the downloads tests read what the desktop would have
// opened.
class RecordingOpener : public FileOpener {
public:
    bool open(const QUrl &address) override {
        opened.append(address);
        return true;
    }
    QList<QUrl> opened;
};
