#pragma once

class QWidget;

// Gallery sections of the chips, the search field and the small layout and
// feedback pieces. Each takes whether to show Arabic samples.
namespace GalleryKitSections {

QWidget *chips(bool arabic);
QWidget *chipSelectors(bool arabic);
QWidget *branchGrids(bool arabic);
QWidget *searchFields(bool arabic);
QWidget *badgesAndProgress(bool arabic);
QWidget *headerAndFormCard(bool arabic);
QWidget *cardGrid(bool arabic);

} // namespace GalleryKitSections
