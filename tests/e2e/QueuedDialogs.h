#pragma once

#include "core/config/helpers/FileDialogs.h"

#include <QCoroTask>
#include <QQueue>

#include <optional>

// File dialogs of the end-to-end tests: the folder chooser answers with the
// download folder, the open-file dialog with the files the test queues (and
// is dismissed when none is queued).
class QueuedDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override {
        co_return files.isEmpty() ? std::optional<QString>() : files.dequeue();
    }
    // A copy: QCoro 0.8's co_return may move from a member.
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return QString(folder); }

    QString folder;
    QQueue<QString> files;
};
