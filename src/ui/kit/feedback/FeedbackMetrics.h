#pragma once

// Sizes and timings of the count badge and the linear progress bar, in
// logical pixels and milliseconds.
namespace FeedbackMetrics {

inline constexpr int kBadgeHeight = 16;
inline constexpr int kBadgePaddingX = 4;
inline constexpr int kBadgeTextPixelSize = 10;
inline constexpr int kBadgeTextWeight = 700;
// Counts above this show as "99+".
inline constexpr int kBadgeMaxCount = 99;

inline constexpr int kProgressHeight = 4;
inline constexpr int kProgressTrackAlpha = 50;
// The sliding segment: its share of the width and one sweep's duration.
inline constexpr qreal kProgressSegment = 0.35;
inline constexpr int kProgressSweepMs = 1400;
inline constexpr int kProgressFrameMs = 16;

} // namespace FeedbackMetrics
