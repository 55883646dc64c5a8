#pragma once

class QWidget;

// The gallery's samples of the data tables, apart from the page so that
// each kit area keeps its samples in a file of its own.
namespace GalleryTableSections {

// A plain data table with every kind of cell, a select column, a dimmed row
// that cannot be selected, a busy row and column widths by factor and fixed.
QWidget *plainTable(bool arabicSamples);

} // namespace GalleryTableSections
