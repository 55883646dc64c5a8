#pragma once

#include <QString>

// Sizes of the price list details page and its branches picker, in logical
// pixels.
namespace PriceListDetailsMetrics {

inline const QString pageSizes = QStringLiteral("xl-1400 lg-1340 md-1000");
inline const QString sideColumn = QStringLiteral("xl-4 lg-4 md-6");
inline const QString tableColumn = QStringLiteral("xl-8 lg-8 md-12");

inline constexpr int kHeaderGap = 16;
inline constexpr int kPanelGap = 16;
inline constexpr int kButtonGap = 10;
inline constexpr int kButtonIconSize = 16;
inline constexpr int kImportLoaderSize = 15;
inline constexpr qreal kSwitchScale = 0.8;
inline constexpr int kEditorGap = 12;

// The branches panel.
inline constexpr int kBranchRowHeight = 60;
inline constexpr int kBranchListMaxHeight = 500;
inline constexpr int kAvatarSize = 40;
inline constexpr int kDeletingSpinnerSize = 20;
inline constexpr int kDeleteIconSize = 18;

// The tests pricing table.
inline constexpr int kRowsPerPage = 10;
inline constexpr int kColumnSpacing = 20;
inline constexpr int kLoaderHeight = 600;
inline constexpr int kLoaderColumns = 5;
inline constexpr int kLoaderRows = 8;
inline constexpr int kEmptyHeight = 650;
inline constexpr int kSearchWidth = 250;
inline constexpr int kIdWidth = 50;
inline constexpr int kSwitchWidth = 70;
inline constexpr int kEditWidth = 50;

// The branches picker.
inline constexpr int kPickerWidth = 800;
inline constexpr int kPickerHeight = 600;
inline constexpr int kPickerSpacing = 10;
inline constexpr int kPickerSaveLoaderSize = 15;
// Past this share of the greatest scroll offset the next page is asked for.
inline constexpr double kLoadMoreAt = 0.7;

} // namespace PriceListDetailsMetrics
