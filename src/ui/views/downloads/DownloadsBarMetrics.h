#pragma once

// Sizes of the downloads bar and its drop-down list, in logical pixels.
namespace DownloadsBarMetrics {

inline constexpr int iconSize = 22;
// The drop-down opens below the icon, shifted towards the window's middle.
inline constexpr int panelOffsetX = -120;
// The least room between the drop-down and the window's edges.
inline constexpr int windowMargin = 8;
inline constexpr int listWidth = 280;
inline constexpr int rowHeight = 58;
inline constexpr int listExtraHeight = 24;
inline constexpr int listMaxHeight = 400;
inline constexpr int progressWidth = 150;
inline constexpr int closeIconSize = 18;
inline constexpr int fileNameSize = 12;
inline constexpr int statusSize = 8;

inline constexpr int listHeight(int entries) {
    const int height = rowHeight * entries + listExtraHeight;
    return height < listMaxHeight ? height : listMaxHeight;
}

} // namespace DownloadsBarMetrics
