#pragma once

// Sizes and timings of the kit's inputs, in logical pixels and milliseconds.
namespace InputMetrics {

// The search field: filled with the primary colour at alpha 30, no border.
inline constexpr int kSearchWidth = 250;
inline constexpr int kSearchFillAlpha = 30;
inline constexpr int kSearchRadius = 4;
inline constexpr int kSearchPaddingX = 4;
inline constexpr int kSearchPaddingY = 6;
inline constexpr int kSearchIconSize = 18;
inline constexpr int kSearchClearIconSize = 16;
inline constexpr int kSearchTextPixelSize = 13;
inline constexpr int kSearchHintPixelSize = 12;
inline constexpr int kSearchHintAlpha = 200;

// Waits after the last key before searching: long while results are on
// screen (the user is reading them), short while none are.
inline constexpr int kSearchDelayWithResults = 1500;
inline constexpr int kSearchDelayWithoutResults = 200;

} // namespace InputMetrics
