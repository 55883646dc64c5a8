#pragma once

class QWidget;

// The kit's dialogs in the gallery, each shown as it looks over a window: a
// stand-in for the window with the dialog's dimmed layer and box on it.
namespace GalleryDialogSections {

// The fixed-size modal frame with a short message.
QWidget *dialogFrame(bool arabicSamples);
// The date range picker with a range picked.
QWidget *dateRangePicker(bool arabicSamples);

} // namespace GalleryDialogSections
