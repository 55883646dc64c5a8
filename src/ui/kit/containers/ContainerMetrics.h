#pragma once

// Sizes of the kit's layout containers (wrapping rows, card grids, form
// cards, page headers), in logical pixels.
namespace ContainerMetrics {

inline constexpr int kWrapSpacing = 8;
inline constexpr int kGridSpacing = 10;

// The form card's tinted strip: the primary colour at 8 % opacity.
inline constexpr int kStripAlpha = 20;
inline constexpr int kStripIconSize = 16;
inline constexpr int kStripIconSpacing = 8;
inline constexpr int kStripPaddingX = 16;
inline constexpr int kStripPaddingY = 12;
inline constexpr int kCardBodyPadding = 16;

inline constexpr int kHeaderTitlePixelSize = 18;
inline constexpr int kHeaderTitleWeight = 600;
inline constexpr int kHeaderSpacing = 12;

} // namespace ContainerMetrics
