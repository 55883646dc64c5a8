#pragma once

// Sizes of the workspaces list and of the workspace cells that other
// screens share, in logical pixels.
namespace WorkspacesMetrics {
// "#" and the id on one line.
inline constexpr int idColumnWidth = 60;
inline constexpr int nameColumnStretch = 3;
inline constexpr int dateColumnStretch = 2;
// A switch or a mark.
inline constexpr int markColumnWidth = 70;
inline constexpr int ordersColumnWidth = 70;
inline constexpr int openIconSize = 12;
// The open button with its arrow and its label in every language.
inline constexpr int openColumnWidth = 150;

// Between the frame and the header and card, at both sides.
inline constexpr int pageSidePadding = 24;
inline constexpr int searchFieldWidth = 250;
inline constexpr int createIconSize = 20;
inline constexpr int cardPadding = 16;
inline constexpr int toolGap = 16;
// Below this width the search field stands above the create button.
inline constexpr int toolRowFromWidth = 576;
// The table skeletons.
inline constexpr int skeletonColumns = 6;
inline constexpr int skeletonRows = 6;
inline constexpr int searchSkeletonRows = 2;
inline constexpr int emptySearchSize = 500;
// The search results table: a share of the window's width, at least this wide.
inline constexpr double searchTableWidthShare = 0.8;
inline constexpr int searchTableMinimumWidth = 800;
} // namespace WorkspacesMetrics
