#pragma once

// Sizes and colours of the modal dialog frame, in logical pixels.
namespace DialogMetrics {

inline constexpr int kBoxRadius = 12;
inline constexpr int kBoxPadding = 20;
// Space between the header row (title, close button) and the content.
inline constexpr int kHeaderSpacing = 8;
inline constexpr int kCloseButtonSize = 32;
inline constexpr int kCloseIconSize = 18;
// The dimmed layer over the window behind the box (black at 54%).
inline constexpr int kScrimAlpha = 138;

} // namespace DialogMetrics

// The range picker's calendar.
namespace DateRangeMetrics {

// Space between the day circles and the cell edge.
inline constexpr int kDayInset = 4;
inline constexpr int kDayPixelSize = 13;
// Tint of the days inside the range, and fading of the days shown from the
// months around, and of days that cannot be picked.
inline constexpr int kBandAlpha = 40;
inline constexpr int kOtherMonthAlpha = 150;
inline constexpr int kDisabledAlpha = 70;
inline constexpr int kCursorWidth = 2;
inline constexpr int kSpacing = 12;

} // namespace DateRangeMetrics
