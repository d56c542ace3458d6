#pragma once
// Makes the source of the label glyph table (canvas/glyphtabelle.cpp) from the
// installed face. Needs a QGuiApplication.
#include <string>

namespace wb {

// The cell heights the table holds.
inline constexpr int TABELLEN_HOEHEN[] = {11, 15, 20};

std::string Glyphtabelle_erzeugen();

}  // namespace wb
