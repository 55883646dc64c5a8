/*
 * Turns icon names into characters of the icon font, using a name-to-code table read from the font
 * package's JSON file on first use, and supplies the font that draws them.
 */
#include "ui/kit/theme/LineIcons.h"

#include "ui/kit/theme/AppFonts.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QHash<QString, char32_t> readCodes() {
    QHash<QString, char32_t> codes;
    const QString folder = AppFonts::packagesFolder();
    if (folder.isEmpty())
        return codes;
    QFile file(QDir(folder).filePath(QStringLiteral("lineicons/assets/icon-fonts/unicodesMap.json")));
    if (!file.open(QIODevice::ReadOnly))
        return codes;
    const QJsonObject names = QJsonDocument::fromJson(file.readAll()).object();
    codes.reserve(names.size());
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (it->isDouble())
            codes.insert(it.key(), static_cast<char32_t>(it->toInt()));
    }
    return codes;
}

} // namespace

QString LineIcons::glyph(const QString &name) {
    // Read once per run, and an empty result is kept too: a package missing at the first call
    // leaves glyphs empty until restart.
    static const QHash<QString, char32_t> codes = readCodes();
    const auto it = codes.constFind(name);
    if (it == codes.constEnd())
        return {};
    const char32_t code = *it;
    // A code above 0xFFFF becomes two QChars, a surrogate pair, so the text may have length 2.
    return QString::fromUcs4(&code, 1);
}

QFont LineIcons::font(int pixelSize) {
    QFont font(AppFonts::familyOf(AppFonts::kLineIcons, QFont::Normal));
    font.setPixelSize(pixelSize);
    // Icons are pictures: no hinting that would bend their lines.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
