#pragma once

#include <QString>

#include <optional>

// Small text helpers shared by screens and the interface kit.
namespace StringExtensions {

// Upper-cases the first character and every character that follows a blank;
// everything else stays as it is ("phone  number" -> "Phone  Number").
QString capitalizeWords(const QString &text);

// True when the text holds a character of one of the Arabic blocks.
bool isArabic(const QString &text);

// The text read as a whole number; absent when it is not one.
std::optional<qint64> toInt(const QString &text);

// The text read as a floating-point number; 0 when it is not one.
double toDouble(const QString &text);

bool isNotNullOrEmpty(const std::optional<QString> &text);

} // namespace StringExtensions
