#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// Where the file dialogs start: the folder last chosen for exports, and the
// folder of the file last picked for an import, each kept in the
// preferences store. The first time, or when the remembered folder no longer
// exists, a dialog starts in the user's Documents folder, else Downloads,
// else the home folder.
class RememberedFolders {
public:
    enum class Purpose { exports, imports };

    static constexpr auto kExportsKey = "file_dialogs/export_folder";
    static constexpr auto kImportsKey = "file_dialogs/import_folder";

    // Without a store nothing is remembered.
    explicit RememberedFolders(std::shared_ptr<QSettings> preferences);

    QString startFolder(Purpose purpose) const;
    // For exports the chosen folder; for imports the picked file (its folder
    // is kept).
    void remember(Purpose purpose, const QString &chosen) const;

    // Documents, else Downloads, else the home folder: the first that exists.
    static QString defaultFolder();

private:
    std::shared_ptr<QSettings> m_preferences;
};
