/*
 * Turns a window width into a size, and a grid spec string into a full map from size to value.
 * Both readers split the spec at blanks, give each piece to a size whose token it contains, and
 * let getFilledMedia spread the values to larger sizes. Sizes are tried smallest first, and a
 * later piece for the same size replaces an earlier one.
 */
#include "core/utils/responsive/MyScreenMedia.h"

#include <QStringList>

QString ScreenMediaTypes::token(MyScreenMediaType type) {
    switch (type) {
    case MyScreenMediaType::xs:
        return QStringLiteral("xs");
    case MyScreenMediaType::sm:
        return QStringLiteral("sm");
    case MyScreenMediaType::md:
        return QStringLiteral("md");
    case MyScreenMediaType::lg:
        return QStringLiteral("lg");
    case MyScreenMediaType::xl:
        return QStringLiteral("xl");
    case MyScreenMediaType::xxl:
        return QStringLiteral("xxl");
    }
    return {};
}

namespace {

// A piece with every "<token>-" removed: "xxl-3" read as xl leaves "x3".
QString restAfterToken(QString piece, MyScreenMediaType type) {
    return piece.remove(ScreenMediaTypes::token(type) + QLatin1Char('-'));
}

// Only single blanks separate pieces; a double blank yields an empty piece,
// which matches no size.
QStringList pieces(const QString &spec) {
    return spec.split(QLatin1Char(' '));
}

} // namespace

MyScreenMediaType MyScreenMedia::getTypeFromWidth(double width) {
    // The bounds are exclusive, so 576 is already sm. A width of 4000 or more is below no bound
    // and falls through to xxl.
    for (const auto type : ScreenMediaTypes::all) {
        if (ScreenMediaTypes::upperBound(type) > width)
            return type;
    }
    return MyScreenMediaType::xxl;
}

MyScreenMediaMap<int> MyScreenMedia::getFlexedDataFromString(const QString &spec) {
    MyScreenMediaMap<int> partial;
    for (const auto &piece : pieces(spec)) {
        for (const auto type : ScreenMediaTypes::all) {
            if (!piece.contains(ScreenMediaTypes::token(type)))
                continue;
            bool ok = false;
            const int value = restAfterToken(piece, type).toInt(&ok);
            // Stop only on a number: "xxl-3" also contains "xl", but reading it as xl leaves "x3",
            // so the loop goes on to xxl and gets 3.
            if (ok) {
                partial[type] = value;
                break;
            }
        }
    }
    // "xl-3 lg-6" gives 12 for xs, sm and md, 6 for lg, and 3 for xl and xxl.
    return getFilledMedia(partial, kDefaultSpan);
}

MyScreenMediaMap<MyDisplayType> MyScreenMedia::getDisplayDataFromString(const QString &spec) {
    MyScreenMediaMap<MyDisplayType> partial;
    for (const auto &piece : pieces(spec)) {
        for (const auto type : ScreenMediaTypes::all) {
            if (!piece.contains(ScreenMediaTypes::token(type)))
                continue;
            partial[type] = restAfterToken(piece, type) == QLatin1String("none") ? MyDisplayType::none
                                                                                 : MyDisplayType::block;
            break;
        }
    }
    return getFilledMedia(partial, MyDisplayType::block);
}
