#pragma once

class QTableView;

// The look and behaviour every list of the program shares: whole-row selection painted
// light blue, alternating row shades, read-only cells, no row numbers, columns fitted to
// their contents whenever the rows are read again. Call it after the model is set.
namespace ClinicGrid {

void setUp(QTableView *view);

} // namespace ClinicGrid
