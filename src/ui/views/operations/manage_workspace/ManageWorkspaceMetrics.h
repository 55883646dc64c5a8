/*
 * Holds the page's constants, so that widgets which must agree on a size read the same value. The
 * numbers are plain compile-time integers, reals and one colour, while the column texts are
 * QString objects shared by every source that includes them.
 */
#pragma once

#include <QRgb>
#include <QString>

// Sizes, gaps and tints of the manage workspace page, in one place.
namespace ManageWorkspaceMetrics {

inline const QString pageSizes = QStringLiteral("xl-1200 lg-1200 md-900 sm-900");
// At lg the side column's 3 and the main column's 9 add up to 12, so the two are changed together.
inline const QString sideColumn = QStringLiteral("lg-3 md-6 sm-6");
inline const QString mainColumn = QStringLiteral("lg-9 md-12");

constexpr int headerGap = 40;
constexpr int panelGap = 20;
constexpr int addButtonGap = 10;
constexpr int cardRadius = 20;
constexpr int profileGap = 16;
constexpr int detailGap = 8;

constexpr int pictureSize = 80;
constexpr int pictureIconSize = 12;
constexpr int pictureButtonPadding = 5;

constexpr int statusMarkSize = 18;
constexpr int statusIconSize = 12;
constexpr int statusYesAlpha = 40;
constexpr int statusNoAlpha = 80;
// QRgb puts alpha first: FF is opaque, then red 220, green 53 and blue 69.
constexpr QRgb dangerRed = 0xFFDC3545;

constexpr int rowPictureSize = 40;
constexpr int rowGap = 16;
constexpr int branchRowHeight = 60;
constexpr int branchListMaxHeight = 200;
constexpr int userRowHeight = 100;
constexpr int userListMaxHeight = 300;
constexpr int usersSkeletonHeight = 700;
constexpr int usersSkeletonRows = 5;
constexpr qreal memberSwitchScale = 0.7;
constexpr qreal priceListSwitchScale = 0.8;

constexpr int addIconSize = 20;
constexpr int addIconGap = 8;
constexpr int addButtonRadius = 4;

constexpr int chartHeight = 334;
constexpr int chartTitleGap = 50;
constexpr int chipWidth = 85;
constexpr int chipGap = 10;
constexpr int seriesAlpha = 150;
constexpr qreal barWidth = 0.6;

constexpr int tintAlpha = 40;
constexpr int tabRadius = 4;
constexpr int tabViewHeight = 750;
constexpr int tabHeight = 44;

constexpr int rowsPerPage = 10;
constexpr int tableColumnSpacing = 30;
constexpr int viewBoxIconSize = 12;
constexpr int ordersEmptySize = 300;
constexpr int priceListsEmptySize = 310;
constexpr int priceListsSkeletonColumns = 3;
constexpr int priceListsSkeletonRows = 4;

// Used twice: as the side of the floating button and as part of the width the page header keeps
// clear for it.
constexpr int menuButtonSize = 44;
// Three entries of 48 and the card's padding of 8 above and below make 160 in height.
constexpr int menuEntryHeight = 48;
constexpr int menuWidth = 220;

} // namespace ManageWorkspaceMetrics
