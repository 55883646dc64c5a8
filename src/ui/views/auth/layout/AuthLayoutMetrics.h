#pragma once

#include <QColor>

// The look of the authentication frame.
namespace AuthLayoutMetrics {

inline constexpr auto kBackgroundHash = "BGF5]+Yk^6@-5c,1";
inline constexpr int kPictureSize = 32;
inline constexpr qreal kPictureOpacity = 0.8;
// Shown while the picture is not decoded yet (or cannot be).
inline constexpr QRgb kPlaceholderColor = 0xFF607D8B;
inline constexpr QRgb kPageBackground = 0xFF1565C0;
inline constexpr int kCardTop = 100;
inline constexpr int kCardAlpha = 230;
inline constexpr auto kCardColumns = "xxl-3 lg-4 md-6 sm-8";
// Extra small screens: the space above the content, on top of the safe area.
inline constexpr int kSmallTopPadding = 20;

} // namespace AuthLayoutMetrics
