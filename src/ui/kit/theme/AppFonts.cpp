/*
 * Locates the folder of packaged font files and registers its faces with Qt one by one, on demand.
 * load only records the folder and counts the files; familyOf registers a face when it is first
 * asked for, directly or through poppins and raleway, and remembers the resulting family name.
 * This state is shared by the whole process. load has to come before the first font that should
 * use a packaged face, since without a folder familyOf gives back the plain family name.
 */
#include "ui/kit/theme/AppFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>

#include <algorithm>
#include <array>

namespace {

Q_LOGGING_CATEGORY(lcFonts, "txp.fonts")

struct Face {
    const char *family;
    QFont::Weight weight;
    const char *file; // inside the packages folder
};

// The first entry also serves as the probe by which holdsFonts recognises a packages folder, so
// reordering the table changes which file must be present.
constexpr std::array kFaces{
    Face{AppFonts::kPoppins, QFont::Light, "@fontsource/poppins/files/poppins-latin-300-normal.woff2"},
    Face{AppFonts::kPoppins, QFont::Normal, "@fontsource/poppins/files/poppins-latin-400-normal.woff2"},
    Face{AppFonts::kPoppins, QFont::Medium, "@fontsource/poppins/files/poppins-latin-500-normal.woff2"},
    Face{AppFonts::kPoppins, QFont::DemiBold, "@fontsource/poppins/files/poppins-latin-600-normal.woff2"},
    Face{AppFonts::kPoppins, QFont::Bold, "@fontsource/poppins/files/poppins-latin-700-normal.woff2"},
    Face{AppFonts::kPoppins, QFont::ExtraBold, "@fontsource/poppins/files/poppins-latin-800-normal.woff2"},
    Face{AppFonts::kRaleway, QFont::Normal, "@fontsource/raleway/files/raleway-latin-400-normal.woff2"},
    Face{AppFonts::kRaleway, QFont::DemiBold, "@fontsource/raleway/files/raleway-latin-600-normal.woff2"},
    Face{AppFonts::kRaleway, QFont::Bold, "@fontsource/raleway/files/raleway-latin-700-normal.woff2"},
    // The plain TrueType file of the icon font: its compressed form costs
    // several milliseconds of start-up to unpack.
    Face{AppFonts::kLineIcons, QFont::Normal, "lineicons/assets/icon-fonts/fonts/Lineicons.ttf"},
};

// (family, weight) -> the family name the face registered under.
QHash<QString, QString> &registered() {
    // Holds an entry for each face that familyOf has tried to read, including those that failed.
    static QHash<QString, QString> names;
    return names;
}

// The families that faces read from files registered under.
QStringList &readFamilies() {
    static QStringList families;
    return families;
}

// How many faces the last load found in that folder.
int &foundCount() {
    static int count = 0;
    return count;
}

// The packages folder the faces are read from; empty: system fonts only.
QString &facesFolder() {
    static QString folder;
    return folder;
}

QString faceKey(const QString &family, QFont::Weight weight) {
    // For example "Poppins/400" for the normal face.
    return family + QLatin1Char('/') + QString::number(weight);
}

bool holdsFonts(const QString &folder) {
    // One file stands for the whole set, so a folder with some faces missing is still accepted.
    // The test for an empty name is needed because QDir takes it as the working directory.
    return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(QLatin1String(kFaces.front().file)));
}

QFont face(const char *family, QFont::Weight weight, qreal pointSize) {
    const QString name = AppFonts::familyOf(family, weight);
    QFont font(name);
    // The registered name goes first and the fallbacks after it, so Qt turns to them for
    // characters the face lacks.
    font.setFamilies(QStringList{name} + AppFonts::fallbackFamilies());
    // Still needed although a packaged family holds a single face: when name is the plain family
    // or a fallback font is used, the weight selects among that family's faces.
    font.setWeight(weight);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

QString AppFonts::packagesFolder() {
    // The first candidate that holds the fonts wins. An unset variable gives an empty string,
    // which holdsFonts rejects.
    QStringList candidates{qEnvironmentVariable("TXP_NODE_MODULES")};
    // Installed: <prefix>/bin/txp-admin reads <prefix>/share/txp-admin/fonts,
    // found from the program's own place so that an unpacked root works too.
    const bool haveApp = QCoreApplication::instance() != nullptr;
    // applicationDirPath needs an application object. Without one it returns an empty string, and
    // the joined path would start at the file system root.
    if (haveApp)
        candidates.append(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/../share/txp-admin/fonts"));
#ifdef TXP_NODE_MODULES_DIR
    candidates.append(QStringLiteral(TXP_NODE_MODULES_DIR));
#endif
    if (haveApp)
        candidates.append(QCoreApplication::applicationDirPath() + QStringLiteral("/node_modules"));
    for (const auto &folder : candidates) {
        if (holdsFonts(folder))
            return QDir::cleanPath(folder);
    }
    return {};
}

QString AppFonts::loadedFolder() {
    return facesFolder();
}

int AppFonts::foundFaces() {
    return foundCount();
}

int AppFonts::faceCount() {
    return static_cast<int>(kFaces.size());
}

QStringList AppFonts::registeredFamilies() {
    // Works on a copy, so the stored list keeps its reading order. A family appears there once per
    // face read, hence the removal of duplicates.
    QStringList families = readFamilies();
    families.removeDuplicates();
    families.sort();
    return families;
}

int AppFonts::load() {
    return loadFrom(packagesFolder());
}

int AppFonts::loadFrom(const QString &folder) {
    if (!holdsFonts(folder)) {
        qCInfo(lcFonts) << "font packages not found (run the set-up step); using the system fonts";
        return 0;
    }
    // Should be set before faces are asked for: familyOf keeps the names it has already
    // registered, so another folder affects only the faces not yet tried.
    facesFolder() = folder;
    // Checks only that the files exist; a damaged one is counted here and shows up when familyOf
    // reads it.
    const auto present = std::count_if(kFaces.begin(), kFaces.end(), [&](const Face &entry) {
        return QFileInfo::exists(QDir(folder).filePath(QLatin1String(entry.file)));
    });
    foundCount() = static_cast<int>(present);
    if (present < static_cast<int>(kFaces.size()))
        qCInfo(lcFonts) << "found" << present << "of" << kFaces.size() << "font faces in" << folder;
    return static_cast<int>(present);
}

QString AppFonts::familyOf(const char *family, QFont::Weight weight) {
    const QString key = faceKey(QLatin1String(family), weight);
    if (const auto it = registered().constFind(key); it != registered().constEnd())
        return *it;
    // Unpacking and reading a face takes about a millisecond: each face is
    // registered when first asked for, not all at start.
    QString name = QLatin1String(family);
    const auto entry = std::find_if(kFaces.begin(), kFaces.end(), [&](const Face &candidate) {
        return qstrcmp(candidate.family, family) == 0 && candidate.weight == weight;
    });
    // Returns without remembering the name. A face asked for before load can therefore still be
    // registered once the folder is known.
    if (entry == kFaces.end() || facesFolder().isEmpty())
        return name;
    // A file that cannot be read gives the id -1, for which the family list is empty, so failure
    // ends in the else branch below.
    const int id =
        QFontDatabase::addApplicationFont(QDir(facesFolder()).filePath(QLatin1String(entry->file)));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) {
        name = families.front();
        readFamilies().append(name);
    } else {
        qCInfo(lcFonts) << "could not read the font face" << entry->file;
    }
    // A failed face is stored too, under the plain family name, so its file is not read and logged
    // again on every call.
    registered().insert(key, name);
    return name;
}

QFont AppFonts::poppins(QFont::Weight weight, qreal pointSize) {
    return face(kPoppins, weight, pointSize);
}

QFont AppFonts::raleway(QFont::Weight weight, qreal pointSize) {
    return face(kRaleway, weight, pointSize);
}

QStringList AppFonts::fallbackFamilies() {
    return {QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic"),
            QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans Devanagari")};
}
