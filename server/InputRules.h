#pragma once

#include <QString>

#include <string>

// Limits on values that people type; each refuses with a message naming the
// field.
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
    // Digits only (a leading '+' and blanks are dropped), 6 to 15 of them.
    static std::string phone(const QString &value);
};
