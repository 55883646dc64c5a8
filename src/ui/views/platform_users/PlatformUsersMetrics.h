#pragma once

// The measures of the platform users pages and the responsibilities picker.
namespace PlatformUsersMetrics {

inline constexpr int kPagePadding = 24;
inline constexpr int kSectionGap = 24;
inline constexpr int kToolSpacing = 16;
inline constexpr int kFilterWidth = 250;
inline constexpr int kFilterItemHeight = 32;
inline constexpr int kFilterIconRadius = 16;
inline constexpr int kSearchWidth = 250;
// Narrower windows give the search field the whole width and a close button.
inline constexpr int kNarrowSearchWidth = 600;
inline constexpr int kTintAlpha = 30;
// The narrow body takes this share of the window's height.
inline constexpr double kMobileBodyShare = 0.9;

// The users grid.
inline constexpr int kCardMaxWidth = 265;
inline constexpr int kCardHeight = 245;
inline constexpr int kCardSpacing = 20;
inline constexpr int kCardPictureSize = 50;
inline constexpr double kSwitchScale = 0.7;
inline constexpr int kLoaderCards = 10;
inline constexpr int kLoaderHeight = 599;

// The form.
inline constexpr int kLabelGap = 8;
inline constexpr int kFieldGap = 20;
inline constexpr int kButtonGap = 12;
inline constexpr int kButtonLoaderSize = 16;

// The picker.
inline constexpr int kPickerBarHeight = 56;
inline constexpr int kPickerPadding = 20;
inline constexpr int kPickerGap = 10;
inline constexpr int kPickerLoaderCards = 8;
inline constexpr double kPickerLoaderScale = 0.6;
inline constexpr int kInitialRowsPerPage = 50;
inline constexpr int kColumnSpacing = 30;
inline constexpr int kBranchLoaderCards = 10;
inline constexpr int kBranchLoaderHeight = 250;
inline constexpr double kTableHeightShare = 0.8;
inline constexpr double kSearchLoaderHeightShare = 0.5;

} // namespace PlatformUsersMetrics
