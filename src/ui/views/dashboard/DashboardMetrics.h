/*
 * Keeps the fixed numbers of the dashboard page and its charts in one place.
 */
#pragma once

// Sizes of the dashboard page, in logical pixels.
namespace DashboardMetrics {
inline constexpr int headerSideSpacing = 24;
inline constexpr int titleSize = 18;
inline constexpr int gapBelowHeader = 24;
inline constexpr int gridSideSpacing = 12;
inline constexpr int cardPadding = 20;
inline constexpr double cardShadowElevation = 0.5;
inline constexpr int figureGap = 4;
inline constexpr int iconSize = 24;
inline constexpr int iconBoxPadding = 10;
inline constexpr int iconTintAlpha = 48;
inline constexpr int chartHeight = 400;
inline constexpr int seriesAlpha = 150;
// A fraction from 0 to 1, unlike seriesAlpha and iconTintAlpha, which count from 0 to 255; 150
// there is about 59 percent.
inline constexpr double columnOpacity = 0.7;
inline constexpr int markSize = 8;
inline constexpr int tableHeight = 220;
inline constexpr int tableColumnWidth = 120;
} // namespace DashboardMetrics
