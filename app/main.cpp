// WELLENBILD: sampling, windowing and periodic continuation of a signal and
// what they do to its spectrum, row by row.
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/dialoge.h"
#include "app/plattform.h"
#include "app/tform1.h"

namespace {

bool gesetzt(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// While the toolkit starts, its output goes to a scratch file: when it finds no
// display it aborts with a trace, and a user wants one line that says what is
// missing. On success the scratch output is passed on.
int echter_stderr = 2;

void meldungen(QtMsgType typ, const QMessageLogContext&, const QString& text) {
  if (typ != QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return;
  }
  const char* d = std::getenv("DISPLAY");
  char zeile[512];
  const int n =
      text.contains(QLatin1String("platform plugin"))
          ? std::snprintf(zeile, sizeof zeile, "wellenbild: cannot open display \"%s\"\n", d ? d : "")
          : std::snprintf(zeile, sizeof zeile, "wellenbild: %s\n",
                          qPrintable(text.section(QLatin1Char('\n'), 0, 0)));
  if (n > 0) [[maybe_unused]]
    auto r = write(echter_stderr, zeile, std::min<std::size_t>(n, sizeof zeile - 1));
  std::_Exit(1);
}

#ifndef WB_VERSION
#define WB_VERSION "1.0"
#endif

constexpr const char* HILFE =
    "Aufruf: wellenbild [--help | --version]\n"
    "\n"
    "Lehrprogramm zur Signaltheorie: ein kurzes Testsignal u(t) und sein Spektrum\n"
    "|U(f)|, Zeile für Zeile abgetastet, mit einem Rechteckfenster auf N Werte\n"
    "begrenzt und periodisch fortgesetzt, bis zum Linienspektrum der DFT.\n"
    "Das Fenster braucht eine X11-Anzeige (DISPLAY).\n"
    "\n"
    "  -h, --help     diese Hilfe zeigen und beenden\n"
    "      --version  die Version zeigen und beenden\n"
    "\n"
    "Dasselbe Bild ohne Fenster, als PNG, BMP oder SVG: wellenbild-export --help\n"
    "Handbuch: man wellenbild\n";

constexpr const char* VERSION = "WELLENBILD Version " WB_VERSION " (16.12.2026)\n";

// Help and version answer on stdout before anything asks for a display.
// Returns -1 when the window is to open.
int auskunft(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const char* text = a == "--help" || a == "-h" ? HILFE : a == "--version" ? VERSION : nullptr;
    if (!text) continue;
    return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
  }
  return -1;
}

// The icon set for title bar and task bar, from the program's resources.
QIcon Fenstersymbol() {
  QIcon symbol;
  for (const int g : {16, 22, 24, 32, 48, 64, 128, 256})
    symbol.addFile(QStringLiteral(":/icons/wellenbild-%1.png").arg(g), QSize(g, g));
  return symbol;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int rc = auskunft(argc, argv); rc >= 0) return rc;
  // X11 is where a program may place its own window and grab the screen; on a
  // Wayland session ask for XWayland unless the user chose a platform.
  if (!gesetzt("QT_QPA_PLATFORM")) {
    if (gesetzt("WAYLAND_DISPLAY") ||
        (gesetzt("XDG_SESSION_TYPE") && std::strcmp(std::getenv("XDG_SESSION_TYPE"), "wayland") == 0))
      setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (!gesetzt("DISPLAY")) {
      std::fprintf(stderr, "wellenbild: no display: the DISPLAY environment variable is not set\n");
      return 1;
    }
  }
  if (const std::string m = wb::Skalenumgebung_pruefen(); !m.empty()) std::fputs(m.c_str(), stderr);
  wb::Skalierung_einrichten();
  std::fflush(stderr);
  echter_stderr = dup(2);
  std::FILE* zwischen = std::tmpfile();
  if (zwischen) dup2(fileno(zwischen), 2);
  qInstallMessageHandler(meldungen);
  QApplication app(argc, argv);
  qInstallMessageHandler(nullptr);
  std::fflush(stderr);
  dup2(echter_stderr, 2);
  close(echter_stderr);
  echter_stderr = 2;
  if (zwischen) {
    std::rewind(zwischen);
    char puffer[4096];
    for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, zwischen)) > 0;)
      std::fwrite(puffer, 1, n, stderr);
    std::fclose(zwischen);
  }
  // The message boxes' own buttons in German ("Ja", "Nein").
  wb::Qt_Uebersetzung_laden(app);
  wb::Stil_einrichten();
  QApplication::setWindowIcon(Fenstersymbol());
  QGuiApplication::setDesktopFileName(QStringLiteral("wellenbild"));
  wb::TForm1 form;
  form.show();
  return app.exec();
}
