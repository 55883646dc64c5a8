#pragma once

// Sizes and tints of the chips, in logical pixels and alpha steps.
namespace ChipMetrics {

inline constexpr int kHeight = 32;
inline constexpr int kRadius = 8;
inline constexpr int kPaddingX = 12;
inline constexpr int kLabelPixelSize = 13;
inline constexpr int kLabelWeight = 500;
inline constexpr int kCheckSize = 16;
inline constexpr int kCheckSpacing = 6;
inline constexpr int kSpacing = 8;

inline constexpr int kBorderAlpha = 80;
inline constexpr int kSelectedFillAlpha = 40;
inline constexpr int kHoverAlpha = 20;
inline constexpr qreal kDisabledOpacity = 0.45;
inline constexpr int kFocusRingWidth = 2;

// The tile look: big toggle buttons of a branch grid.
inline constexpr int kTileRadius = 15;
inline constexpr int kTileMaxLines = 2;
inline constexpr int kTilePadding = 10;
inline constexpr int kTileMaxWidth = 250;
inline constexpr int kTileHeight = 150;

// The selectable grid: four columns, each cell twice as wide as high.
inline constexpr int kGridColumns = 4;
inline constexpr qreal kGridAspectRatio = 2.0;

} // namespace ChipMetrics
