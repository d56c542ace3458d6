// `wellenbild --help` and `--version` answer on stdout and end, with no
// display at all: the window is never asked for.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace {

struct Lauf {
  int rc = -1;
  QString aus, fehler;
};

// No DISPLAY, and a platform that would need one: any attempt to open the
// window ends in exit 1 with a message.
Lauf starten(const QStringList& argumente, const QString& ausgabedatei = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  p.setProcessEnvironment(env);
  if (!ausgabedatei.isEmpty()) p.setStandardOutputFile(ausgabedatei);
  p.start(QStringLiteral(WB_PROGRAMM), argumente);
  Lauf r;
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return r;
  r.rc = p.exitCode();
  r.aus = QString::fromUtf8(p.readAllStandardOutput());
  r.fehler = QString::fromUtf8(p.readAllStandardError());
  return r;
}

TEST(Aufruf, HelpAndVersionAnswerOnStdoutWithoutADisplay) {
  struct F {
    QStringList a;
    QStringList erwartet;
  };
  const F faelle[] = {
      {{"--help"}, {"Aufruf: wellenbild [--help | --version]", "--version", "Zeile für Zeile", "DISPLAY"}},
      {{"-h"}, {"Aufruf: wellenbild"}},
      {{"--version"}, {"WELLENBILD Version " WB_VERSION " (16.12.2026)\n"}},
      {{"-platform", "xcb", "--version"}, {"WELLENBILD Version " WB_VERSION}},
  };
  for (const F& f : faelle) {
    const Lauf r = starten(f.a);
    const std::string wie = f.a.join(' ').toStdString();
    EXPECT_EQ(r.rc, 0) << wie << ": " << r.fehler.toStdString();
    EXPECT_TRUE(r.fehler.isEmpty()) << wie << ": " << r.fehler.toStdString();
    EXPECT_TRUE(r.aus.endsWith('\n')) << wie;
    for (const QString& e : f.erwartet)
      EXPECT_TRUE(r.aus.contains(e)) << wie << ": lacks " << e.toStdString();
  }
  // The version is one line.
  EXPECT_EQ(starten({"--version"}).aus.count('\n'), 1);
}

TEST(Aufruf, WithoutHelpOrVersionTheWindowIsAskedForAndTheMissingDisplayNamed) {
  const Lauf r = starten({});
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(r.aus.isEmpty());
  EXPECT_TRUE(r.fehler.contains(QStringLiteral("display"))) << r.fehler.toStdString();
}

TEST(Aufruf, AnswerThatCannotBeWrittenIsAFailure) {
  for (const char* a : {"--help", "--version"}) {
    const Lauf r = starten({QString::fromLatin1(a)}, QStringLiteral("/dev/full"));
    EXPECT_EQ(r.rc, 1) << a;
  }
}

}  // namespace
