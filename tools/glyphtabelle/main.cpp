// Writes the label glyph table to the file named on the command line.
#include <QGuiApplication>
#include <cstdio>
#include <fstream>

#include "tools/glyphtabelle/erzeugen.h"
#include "tools/glyphtabelle/referenzschrift.h"

// Checks the argument count and the installed face before opening the output, so a failed check
// leaves an existing table untouched.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: glyphtabelle OUTPUT.cpp\n");
    return 2;
  }
  if (!wb::Referenzschrift_da()) {
    std::fprintf(
        stderr,
        "glyphtabelle: the face Liberation Sans Narrow is not installed (Debian: fonts-liberation)\n");
    return 1;
  }
  const std::string text = wb::Glyphtabelle_erzeugen();
  std::ofstream aus(argv[1], std::ios::binary | std::ios::trunc);
  aus << text;
  // Closing flushes the buffer, so the test below catches a write error that surfaces only then,
  // as well as a failed open.
  aus.close();
  if (!aus) {
    std::fprintf(stderr, "glyphtabelle: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
