#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The console's fonts: Poppins for every text, Raleway for the brand title
// and the line-icon font, read from the npm packages that the set-up step
// installs. Arabic and Devanagari texts fall back to the system's Noto faces.
class AppFonts {
public:
    static constexpr auto kPoppins = "Poppins";
    static constexpr auto kRaleway = "Raleway";
    static constexpr auto kLineIcons = "Lineicons";

    // Finds the font packages and gives how many faces they hold; each face
    // is registered when first used. When the packages are missing the
    // system fonts stay in use and one line says so.
    static int load();
    // The same from a given packages folder.
    static int loadFrom(const QString &folder);
    // The family name a packaged face registered under, registering it on
    // first use; the plain family name when it is not packaged or missing.
    static QString familyOf(const char *family, QFont::Weight weight);
    // The npm packages folder in use: $TXP_NODE_MODULES, else the installed
    // share folder next to the program's bin folder (share/txp-admin/fonts),
    // else the source tree's, else one beside the program. Empty when none
    // holds the fonts.
    static QString packagesFolder();
    // The folder the faces are read from after load(); empty: system fonts.
    static QString loadedFolder();
    // How many of the faceCount() packaged faces the last load found.
    static int foundFaces();
    static int faceCount();
    // The families registered from packaged faces so far, sorted.
    static QStringList registeredFamilies();
    // Poppins in the face of the given weight (the packaged faces register
    // one family per weight, so the weight alone cannot pick them).
    static QFont poppins(QFont::Weight face, qreal pointSize);
    static QFont raleway(QFont::Weight face, qreal pointSize);
    // Families tried after Poppins, for scripts it does not cover.
    static QStringList fallbackFamilies();
};
