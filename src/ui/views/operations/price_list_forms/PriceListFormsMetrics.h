#pragma once

// Sizes of the price list and test price forms, in logical pixels (the
// shared form frame's are in FormPageMetrics).
namespace PriceListFormsMetrics {

// The add form once a test is picked: the test's card, then the form.
inline constexpr auto pickedCardSizes = "xl-3 lg-3 md-3 sm-12";
inline constexpr auto formCardSizes = "lg-9 md-9 sm-12";
inline constexpr int pickedCardPadding = 16;
inline constexpr int pickedLineGap = 8;
inline constexpr int pickedNameWeight = 600;
// Between the search field and what shows under it.
inline constexpr int searchGap = 16;
inline constexpr int addColumnWidth = 110;

} // namespace PriceListFormsMetrics
