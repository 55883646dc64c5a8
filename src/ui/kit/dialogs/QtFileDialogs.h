#pragma once

#include "core/config/helpers/FileDialogs.h"

#include <QFileDialog>

#include <memory>

// The operating system's open-file dialog and folder chooser, shown without
// blocking the interface loop: the caller's coroutine waits while the rest
// of the program keeps running.
class QtFileDialogs : public FileDialogs, public std::enable_shared_from_this<QtFileDialogs> {
public:
    // Extra dialog options, e.g. QFileDialog::DontUseNativeDialog.
    explicit QtFileDialogs(QFileDialog::Options options = {});

    // Without a start folder the dialogs open in the user's Documents folder
    // (else Downloads), never in the program's working folder.
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override;
    QCoro::Task<std::optional<QString>> pickFolder() override;
    QCoro::Task<std::optional<QString>> pickFileIn(QStringList extensions, QString startFolder) override;
    QCoro::Task<std::optional<QString>> pickFolderIn(QString startFolder) override;

    // "Files (*.jpg *.png)" for {"jpg", "png"}; every file when the list is
    // empty.
    static QString nameFilter(const QStringList &extensions);

private:
    // Shows the dialog and waits for it; the one selected path, or
    // std::nullopt when it is dismissed.
    static QCoro::Task<std::optional<QString>> run(std::shared_ptr<QFileDialog> dialog);

    QFileDialog::Options m_options;
};
