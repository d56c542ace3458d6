// The abstract canvas lives entirely in its header; compiling it here on its
// own keeps the header self-contained (no Qt, no hidden includes).
#include "canvas/canvas.h"
