#pragma once

// Sizes of the master tests screens, in logical pixels.
namespace MasterTestsMetrics {

inline constexpr int kSearchWidth = 250;
// From this window width up the top bar is one row; below, one column.
inline constexpr int kTopBarRowFromWidth = 576;
inline constexpr int kButtonSpacing = 10;
inline constexpr int kTableGap = 16;
inline constexpr int kProgressHeight = 2;
inline constexpr int kTableMaxWidth = 1200;
inline constexpr int kRowsPerPage = 10;
inline constexpr int kColumnSpacing = 30;
inline constexpr int kIdWidth = 100;
inline constexpr int kNameWidth = 250;
inline constexpr int kButtonIconSize = 16;
inline constexpr int kImportLoaderSize = 15;
inline constexpr int kCardPadding = 16;
inline constexpr int kPagePadding = 24;
inline constexpr int kSectionGap = 16;

// The search results: a share of the window's width, never narrower than this.
inline constexpr double kResultsWindowShare = 0.8;
inline constexpr int kResultsMinimumWidth = 1200;
inline constexpr int kResultsLoaderHeight = 300;
inline constexpr int kResultsLoaderColumns = 6;
inline constexpr int kResultsLoaderRows = 2;
inline constexpr int kResultsEmptySize = 500;

inline constexpr int kSaveLoaderSize = 24;
inline constexpr int kFormSpacing = 12;

} // namespace MasterTestsMetrics
