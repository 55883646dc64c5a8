#pragma once

#include <QString>

// Qt's own texts (the buttons of its dialogs, the entries of its context
// menus, the names of shortcuts) in the console's language: the system's
// qtbase_<code>.qm installed in the application, the previous language's
// removed. A language without such a file (Hindi) gets Qt's English.
class QtTranslations {
public:
    // Gives whether Qt's texts of that language were found and installed.
    static bool use(const QString &languageCode);
    // The language code in force ("en" when none is installed).
    static QString current();
    // Where the files are looked for: Qt's translations folder.
    static QString folder();
};
