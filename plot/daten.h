#pragma once
// The numbers behind the picture, as a CSV file: every point, sample and
// DFT line in the drawn range of the rows shown, from the data sets of the
// last redraw; also each line of row 3 where many share a pixel column and
// the picture draws the highest.
#include <string>

#include "plot/bild.h"
#include "signal/einstellungen.h"

namespace wb {

// The header line of the file.
inline constexpr const char* DATEN_KOPF = "row,quantity,x,value";

// The data of `a`, which must hold a redraw of `s` (Bild_zeichnen or
// Bild_zeichnen_sparsam), as CSV: the header, then for row 0 and each row
// shown its time panel (quantity u: x = t in us, value in V, one line per
// point of the curve or sample) and its spectrum panel (quantity U: x = f in
// kHz, value = |U(f)| / U max of that row, linear; one line per point of the
// curve or DFT line over the drawn range, negative frequencies included,
// f = 0 once), each in ascending x. A point is the decimal separator,
// whatever the locale; lines end in "\n".
std::string Daten_csv(const Einstellungen& s, const Arbeitsdaten& a);

}  // namespace wb
