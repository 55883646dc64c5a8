#pragma once

#include <QString>

#include <optional>

// One Excel download: its history record in the box store.
struct DownloadItem {
    // The saved file's name without extension.
    QString fileName;
    // Unique key: the key of the stored record and the tag of its row.
    QString id;
    // Set when the download failed or was cancelled.
    std::optional<QString> failedMsg;
    // The saved file's full path, once saved.
    std::optional<QString> path;
};
