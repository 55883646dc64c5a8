#pragma once

#include <QString>

#include <optional>

enum class ThemeMode { system, light, dark };

QString themeModeName(ThemeMode mode);
// Exact, case-sensitive match of "system", "light" or "dark".
std::optional<ThemeMode> themeModeFromName(const QString &name);
