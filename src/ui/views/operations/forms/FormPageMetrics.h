#pragma once

// Sizes of the workspace, branch and user forms, in logical pixels.
namespace FormPageMetrics {

// The responsive grid item that holds the form card.
inline constexpr auto cardSizes = "lg-8 md-12";
inline constexpr int pagePadding = 24;
inline constexpr int headerGap = 20;
inline constexpr int stripIconSize = 16;
// Between a field's label and its input.
inline constexpr int labelGap = 8;
// Between one field and the next label.
inline constexpr int fieldGap = 12;
// Between the last field and the button row.
inline constexpr int buttonsGap = 20;
inline constexpr int cancelPixelSize = 12;
inline constexpr int buttonSpacing = 12;
inline constexpr int saveButtonPaddingX = 24;
inline constexpr int saveButtonPaddingY = 12;
// The small spinner of the branch and user forms, and its gap to the label.
inline constexpr int smallSpinner = 15;
inline constexpr int spinnerLabelGap = 10;
// The spinner that stands in for the workspace form's save button.
inline constexpr int largeSpinner = 28;
// The round preview of the workspace picture, and the box shown without one.
inline constexpr int pictureSize = 80;
inline constexpr int pickBoxPaddingX = 24;
inline constexpr int pickBoxPaddingY = 28;
// The back button that stands in for the breadcrumb on extra small windows.
inline constexpr int backIconSize = 18;
inline constexpr int backButtonPadding = 6;

} // namespace FormPageMetrics
