#pragma once

#include "core/config/helpers/FilePickerHelper.h"

#include <memory>

class FileDialogs;

// Picks files through the operating system's open-file dialog.
class MobileFilePicker : public FilePickerHelper, public std::enable_shared_from_this<MobileFilePicker> {
public:
    explicit MobileFilePicker(std::shared_ptr<FileDialogs> fileDialogs);

    QCoro::Task<std::optional<PickedFile>> pickFile(QStringList extensions) override;

    // The text after the last "." of the file name (not of the folders
    // above it); empty when the name has no ".".
    static QString extensionOf(const QString &path);

private:
    std::shared_ptr<FileDialogs> m_fileDialogs;
};
