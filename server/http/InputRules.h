#pragma once

#include <QString>

#include <cstdint>
#include <string>

// Limits on values that people type, for request bodies and workbook rows
// alike; each refuses (HttpFailure 400) with one message naming the field.
class InputRules {
public:
    // Trimmed, not empty, at most 200 characters.
    static std::string name(const QString &value, const char *field);
    // At most 2,000 characters; may be empty.
    static std::string text(const QString &value, const char *field);
    // 0 or 1, the platform's switches.
    static int flag(double value, const char *field);
    // A finite number from 0.
    static double amount(double value, const char *field);
    // A fraction from 0 to 1.
    static double fraction(double value, const char *field);
    // A whole number of days from 0 to 3650.
    static std::int64_t days(double value, const char *field);
    // Digits only (a leading '+' and blanks are dropped), 6 to 15 of them.
    static std::string phone(const QString &value);
};
