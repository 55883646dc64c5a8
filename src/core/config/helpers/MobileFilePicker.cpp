#include "core/config/helpers/MobileFilePicker.h"

#include "core/config/helpers/FileDialogs.h"
#include "core/config/helpers/RememberedFolders.h"
#include "core/services/LocalStorage.h"

MobileFilePicker::MobileFilePicker(std::shared_ptr<FileDialogs> fileDialogs)
    : m_fileDialogs(std::move(fileDialogs)) {}

QString MobileFilePicker::extensionOf(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QCoro::Task<std::optional<PickedFile>> MobileFilePicker::pickFile(QStringList extensions) {
    const auto self = shared_from_this();
    const RememberedFolders folders(LocalStorage::preferences());
    const QString start = folders.startFolder(RememberedFolders::Purpose::imports);
    const std::optional<QString> path = co_await m_fileDialogs->pickFileIn(std::move(extensions), start);
    if (!path)
        co_return std::nullopt;
    folders.remember(RememberedFolders::Purpose::imports, *path);
    PickedFile picked{QFileInfo(*path), extensionOf(*path)};
    co_return std::optional<PickedFile>(picked);
}
