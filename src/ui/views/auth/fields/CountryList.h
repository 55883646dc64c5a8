#pragma once

#include <QString>
#include <QVector>

// A country of the phone input's picker.
struct Country {
    QString isoCode;  // "EG"
    QString name;     // "Egypt", in English
    QString dialCode; // "+20"

    // The flag as regional-indicator characters ("EG" -> two symbols).
    QString flag() const;
};

// Every region the phone-number library knows (its table is written at build
// time), with its dial code, sorted by name.
class CountryList {
public:
    // The country selected first, Egypt, without building the sorted list
    // (naming and sorting every region is not needed for the first page).
    static const Country &initial();
    static const QVector<Country> &all();
    static const Country *find(const QString &isoCode);
    // Countries whose name, ISO code or dial code holds the query (any case).
    static QVector<Country> search(const QString &query);
};
