#include "core/config/helpers/RememberedFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString keyOf(RememberedFolders::Purpose purpose) {
    return QLatin1String(purpose == RememberedFolders::Purpose::exports ? RememberedFolders::kExportsKey
                                                                        : RememberedFolders::kImportsKey);
}

} // namespace

RememberedFolders::RememberedFolders(std::shared_ptr<QSettings> preferences)
    : m_preferences(std::move(preferences)) {}

QString RememberedFolders::defaultFolder() {
    for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

QString RememberedFolders::startFolder(Purpose purpose) const {
    if (m_preferences) {
        const QString remembered = m_preferences->value(keyOf(purpose)).toString();
        if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
            return remembered;
    }
    return defaultFolder();
}

void RememberedFolders::remember(Purpose purpose, const QString &chosen) const {
    if (!m_preferences || chosen.isEmpty())
        return;
    const QString folder =
        purpose == Purpose::exports ? QDir(chosen).absolutePath() : QFileInfo(chosen).absolutePath();
    m_preferences->setValue(keyOf(purpose), folder);
}
