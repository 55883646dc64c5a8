#pragma once

#include <QString>

// The value of the international phone input: the picked country and the
// national number typed after its dial code.
struct PhoneNumber {
    QString countryISOCode;
    QString countryCode;
    QString number;

    QString completeNumber() const { return countryCode + number; }
    // Never empty, even for an empty number.
    QString toString() const {
        return QStringLiteral("PhoneNumber(countryISOCode: %1, countryCode: %2, number: %3)")
            .arg(countryISOCode, countryCode, number);
    }
    bool operator==(const PhoneNumber &) const = default;
};
