#pragma once

// Sizes of the one-time-code cells, in logical pixels.
namespace OtpMetrics {

inline constexpr int kCells = 6;
inline constexpr int kCellWidth = 40;
inline constexpr int kCellHeight = 50;
inline constexpr int kBorderWidth = 2;
inline constexpr int kBorderRadius = 10;
inline constexpr int kCellSpacing = 1;
inline constexpr int kDigitPixelSize = 20;
// The soft shadow under each cell.
inline constexpr qreal kShadowBlur = 6;
inline constexpr qreal kShadowOffsetY = 2;
inline constexpr int kShadowAlpha = 40;

} // namespace OtpMetrics
