#pragma once

// Sizes of the paginated table, its footer and its placeholders, in logical
// pixels unless said otherwise.
namespace TableMetrics {

inline constexpr int kRowHeight = 60;
inline constexpr int kHeadingHeight = 60;
inline constexpr int kHeadingTintAlpha = 40;
// Below this window width the table scrolls sideways and the footer wraps.
inline constexpr int kNarrowWidth = 600;
inline constexpr int kNarrowColumnSpacing = 30;
inline constexpr int kNarrowColumnWidth = 160;
// Page sizes from this one up show a skeleton row while more records load.
inline constexpr int kLoadingRowFromPageSize = 20;

inline constexpr int kMenuWidth = 58;
inline constexpr int kMenuHeight = 42;
inline constexpr int kMenuPixelSize = 10;
inline constexpr int kFooterPixelSize = 12;
inline constexpr int kArrowIconSize = 16;
inline constexpr int kFooterSpacing = 8;

inline constexpr int kSwitchWidth = 36;
inline constexpr int kSwitchHeight = 20;
inline constexpr int kSwitchThumbMargin = 3;
inline constexpr int kButtonHeight = 32;
inline constexpr int kButtonPadding = 12;
inline constexpr int kButtonRadius = 4;
inline constexpr int kImageSize = 40;
// A picture-and-text cell: the picture, then this gap, then the text.
inline constexpr int kPictureTextGap = 15;
inline constexpr int kCellTextMaxLines = 2;
// Between the two lines of a two-line cell.
inline constexpr int kTwoLinesGap = 4;
// The muted second line is this much smaller than the first.
inline constexpr double kDetailFontScale = 0.85;
inline constexpr int kSpinnerSize = 15;
inline constexpr int kSpinnerFrameMs = 33;
inline constexpr int kSpinnerTurnMs = 1000;
inline constexpr int kSpinnerArcDegrees = 100;
inline constexpr int kSelectColumnWidth = 60;
// Stretching columns never get narrower than this (plus the spacing).
inline constexpr int kMinimumColumnWidth = 48;
// The ring around the focused cell, inside the cell's edges.
inline constexpr int kFocusMarkWidth = 2;
inline constexpr int kFocusMarkInset = 3;

// Alphas of the drawn cells over the theme's colours.
inline constexpr int kSwitchOnTrackAlpha = 120;
inline constexpr int kSwitchOffTrackAlpha = 90;
inline constexpr double kBusySwitchOpacity = 0.5;
inline constexpr double kDimmedRowOpacity = 0.5;
inline constexpr int kSpinnerTrackAlpha = 50;
inline constexpr int kButtonHoverAlpha = 24;
inline constexpr int kPicturePlaceholderAlpha = 40;
inline constexpr int kDisabledArrowAlpha = 110;

} // namespace TableMetrics
