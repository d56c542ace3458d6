// Writes the page's controls, from the window's table of controls, to
// stdout; run in node while the page is built.
#include <cstdio>

#include "web/steuerung_html.h"

int main() {
  std::fputs(wb::Steuerung_html(wb::STEUERREIHE).c_str(), stdout);
  return std::ferror(stdout) ? 1 : 0;
}
