#include "plot/ablesen.h"

namespace wb {

Ablesung Ablesen(const Einstellungen&, const Arbeitsdaten&, int, int) { return {}; }

Ablesung Ablesung_weiter(const Einstellungen&, const Arbeitsdaten&, const Ablesung&, int) { return {}; }

Ablesung Ablesung_erste(const Einstellungen&, const Arbeitsdaten&, int, bool) { return {}; }

}  // namespace wb
