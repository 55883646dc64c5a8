#pragma once

// Sizes of the account completion and My Account pages, in logical pixels.
namespace AccountPageMetrics {
inline constexpr int pagePadding = 24;
inline constexpr int completionPictureSize = 80;
inline constexpr int accountPictureSize = 150;
inline constexpr int genderSpacing = 16;
inline constexpr int saveProgressSize = 14;
inline constexpr int submitProgressSize = 15;
inline constexpr int fieldGap = 8;
inline constexpr int sectionGap = 16;
inline constexpr int rowIconSize = 20;
inline constexpr int containerPadding = 24;
inline constexpr int formMaxWidth = 420;
} // namespace AccountPageMetrics
