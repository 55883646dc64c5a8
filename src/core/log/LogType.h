#pragma once

// Levels of the console logger, from least to most severe.
enum class LogType { trace, debug, info, warning, error, fatal };
