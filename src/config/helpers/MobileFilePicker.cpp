/*
 * Turns the path chosen in the shared dialogs into a PickedFile, passing on an absent path as
 * std::nullopt.
 */
#include "config/helpers/MobileFilePicker.h"

#include "config/helpers/FileDialogs.h"

MobileFilePicker::MobileFilePicker(std::shared_ptr<FileDialogs> fileDialogs)
    : m_fileDialogs(std::move(fileDialogs)) {}

QString MobileFilePicker::extensionOf(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // "a.tar.gz" gives "gz"; a name ending in "." gives an empty string.
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QCoro::Task<std::optional<PickedFile>> MobileFilePicker::pickFile(QStringList extensions) {
    // Keeps the picker alive while the dialog is awaited.
    const auto self = shared_from_this();
    const std::optional<QString> path = co_await m_fileDialogs->pickFile(std::move(extensions));
    if (!path)
        co_return std::nullopt;
    PickedFile picked{QFileInfo(*path), extensionOf(*path)};
    co_return std::optional<PickedFile>(picked);
}
