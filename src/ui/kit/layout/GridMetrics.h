#pragma once

// Spacings of the twelve-column grid, in logical pixels.
namespace GridMetrics {

inline constexpr int kColumns = 12;
// The console's standard content spacing: between lines, and twice the inner
// spacing each box keeps on its sides.
inline constexpr int kContentSpacing = 24;

} // namespace GridMetrics
