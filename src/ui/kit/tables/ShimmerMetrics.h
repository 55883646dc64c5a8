#pragma once

#include <QColor>

// Sizes and colours of the loading skeletons, in logical pixels.
namespace ShimmerMetrics {

// Grey 300 under a sweeping grey 100.
inline const QColor kBaseColor{0xE0, 0xE0, 0xE0};
inline const QColor kHighlightColor{0xF5, 0xF5, 0xF5};
inline constexpr int kSweepMs = 1500;
inline constexpr int kFrameMs = 33;
inline constexpr int kBlockRadius = 4;

// Table skeleton.
inline constexpr int kTableMargin = 16;
inline constexpr int kTableHeadingHeight = 66;
inline constexpr int kTableHeadingGap = 8;
inline constexpr int kTableBlockHeight = 60;
inline constexpr int kTableBlockGap = 8;

// Card grid skeleton, before scaling.
inline constexpr double kCardMaxExtent = 265;
inline constexpr double kCardHeight = 245;
inline constexpr int kCardSpacing = 20;
inline constexpr double kCardRadius = 12;
inline constexpr double kCardMargin = 10;

// Page skeleton.
inline constexpr int kPageSideSpacing = 12;

} // namespace ShimmerMetrics
