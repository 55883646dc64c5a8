#pragma once

#include <QSize>

// Sizes of the import preview, in logical pixels.
namespace ImportPreviewMetrics {

// The dialog's box; cut to the window when the window is smaller.
inline constexpr QSize kBoxSize{1000, 680};
inline constexpr int kSpacing = 12;
inline constexpr int kCountSpacing = 24;
inline constexpr int kLoaderSize = 32;
// The unreadable rows' table shows this many rows before it scrolls.
inline constexpr int kProblemRowsShown = 5;
inline constexpr int kRowHeight = 32;
// Columns are as wide as their heading, and at least this.
inline constexpr int kMinColumnWidth = 64;

} // namespace ImportPreviewMetrics
