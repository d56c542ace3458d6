#include "plot/daten.h"

namespace wb {

std::string Daten_csv(const Einstellungen&, const Arbeitsdaten&) { return std::string(DATEN_KOPF) + "\n"; }

}  // namespace wb
