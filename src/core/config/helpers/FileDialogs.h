#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

// The operating system's file dialogs, behind an interface so that the
// widget-free layers can ask for a file or a folder and tests can answer
// without a screen. The widgets library provides the real dialogs.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // An open-file dialog for one existing file, filtered to the given
    // extensions (without dot, e.g. "xlsx"). The chosen file's path, or
    // std::nullopt when the dialog is dismissed.
    virtual QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) = 0;
    // A folder chooser. The chosen folder's path, or std::nullopt when the
    // chooser is dismissed.
    virtual QCoro::Task<std::optional<QString>> pickFolder() = 0;

    // The same, opening in `startFolder`. Dialogs that have no place to
    // start in (the tests' answering ones) ignore it.
    virtual QCoro::Task<std::optional<QString>> pickFileIn(QStringList extensions, QString startFolder) {
        Q_UNUSED(startFolder);
        return pickFile(std::move(extensions));
    }
    virtual QCoro::Task<std::optional<QString>> pickFolderIn(QString startFolder) {
        Q_UNUSED(startFolder);
        return pickFolder();
    }
};
