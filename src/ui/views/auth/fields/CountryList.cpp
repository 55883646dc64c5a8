/*
 * Turns the dial code table into a list of named countries, built and sorted on first use and kept
 * from then on. Lookups and searches read that one list, while initial() stays apart from it.
 */
#include "ui/views/auth/fields/CountryList.h"

#include <QLocale>

#include "DialCodes.h"

#include <algorithm>

QString Country::flag() const {
    QString flag;
    for (const QChar letter : isoCode) {
        // Letters map by their distance from A, so E, 4 further on, gives 0x1F1EA. The code must
        // hold only Latin letters.
        const char32_t indicator = 0x1F1E6 + char32_t(letter.toUpper().unicode() - 'A');
        flag += QString::fromUcs4(&indicator, 1);
    }
    return flag;
}

const Country &CountryList::initial() {
    static const Country egypt{QStringLiteral("EG"), QLocale::territoryToString(QLocale::Egypt),
                               QStringLiteral("+20")};
    return egypt;
}

const QVector<Country> &CountryList::all() {
    static const QVector<Country> countries = [] {
        QVector<Country> list;
        list.reserve(static_cast<qsizetype>(std::size(kDialCodes)));
        for (const auto &[region, dialCode] : kDialCodes) {
            const auto iso = QString::fromLatin1(region);
            const auto territory = QLocale::codeToTerritory(iso);
            // Regions Qt cannot name (a handful of tiny territories) fall back to their code.
            const auto name =
                territory == QLocale::AnyTerritory ? iso : QLocale::territoryToString(territory);
            list.append({iso, name, QStringLiteral("+%1").arg(dialCode)});
        }
        std::sort(list.begin(), list.end(), [](const Country &a, const Country &b) {
            return QString::localeAwareCompare(a.name, b.name) < 0;
        });
        return list;
    }();
    return countries;
}

// Compares the code exactly, so "eg" finds nothing and yields null. A pointer found stays valid,
// as the list is static and constant.
const Country *CountryList::find(const QString &isoCode) {
    const auto &countries = all();
    const auto it = std::find_if(countries.begin(), countries.end(),
                                 [&](const Country &country) { return country.isoCode == isoCode; });
    return it == countries.end() ? nullptr : &*it;
}

// A blank query returns all countries. Names and dial codes match on a part, ISO codes only as a
// whole: "20" finds "+20". Results keep the list's name order.
QVector<Country> CountryList::search(const QString &query) {
    const auto needle = query.trimmed();
    QVector<Country> found;
    for (const auto &country : all()) {
        if (needle.isEmpty() || country.name.contains(needle, Qt::CaseInsensitive) ||
            country.isoCode.compare(needle, Qt::CaseInsensitive) == 0 || country.dialCode.contains(needle))
            found.append(country);
    }
    return found;
}
