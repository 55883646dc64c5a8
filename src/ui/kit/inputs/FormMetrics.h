#pragma once

// Sizes of the form inputs, in logical pixels.
namespace FormMetrics {

inline constexpr int kInputPadding = 16;
inline constexpr int kBorderRadius = 4;
inline constexpr int kBorderAlpha = 80;
inline constexpr int kMessagePixelSize = 12;
inline constexpr int kMessageSpacing = 4;

} // namespace FormMetrics
