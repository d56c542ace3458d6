#pragma once
// SVG documents checked by independent tools: xmllint for well-formedness,
// rsvg-convert (librsvg) for the pixels.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <string>

namespace wb::test {

struct Werkzeuglauf {
  int rc = -1;
  QString ausgabe;  // stdout and stderr
};

inline Werkzeuglauf werkzeug(const QString& name, const QStringList& argumente,
                             const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment()) {
  Werkzeuglauf r;
  const QString pfad = QStandardPaths::findExecutable(name);
  if (pfad.isEmpty()) {
    r.ausgabe = name + " not found (scripts/setup.sh installs it)";
    return r;
  }
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setProcessEnvironment(umgebung);
  p.start(pfad, argumente);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
    r.ausgabe = name + " did not finish";
    return r;
  }
  r.rc = p.exitCode();
  r.ausgabe = QString::fromUtf8(p.readAll());
  return r;
}

// xmllint's verdict on a file: empty if well-formed, else its complaint.
inline QString xml_fehler(const QString& datei) {
  const Werkzeuglauf r = werkzeug(QStringLiteral("xmllint"), {QStringLiteral("--noout"), datei});
  return r.rc == 0 ? QString() : (r.ausgabe.isEmpty() ? QStringLiteral("xmllint failed") : r.ausgabe);
}

// An environment in which fontconfig knows the machine's fonts but Liberation
// Sans Narrow, as on a machine without it; its configuration lives in `dir`.
inline QProcessEnvironment ohne_schmale_schrift(const QTemporaryDir& dir) {
  const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
  QFile f(conf);
  if (f.open(QIODevice::WriteOnly))
    f.write(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
        "  <selectfont><rejectfont><pattern><patelt name=\"family\"><string>Liberation Sans Narrow</string>"
        "</patelt></pattern></rejectfont></selectfont>\n</fontconfig>\n");
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
  return e;
}

// The document rendered by librsvg at its own size, as RGB32; a null image
// (and the reason in *fehler) if that fails.
inline QImage rsvg(const QString& datei, QString* fehler = nullptr,
                   const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment()) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("r.png"));
  const Werkzeuglauf r =
      werkzeug(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png, datei}, umgebung);
  if (r.rc != 0) {
    if (fehler) *fehler = r.ausgabe;
    return {};
  }
  return QImage(png).convertToFormat(QImage::Format_RGB32);
}

inline QImage rsvg_aus_text(const std::string& svg, QString* fehler = nullptr) {
  QTemporaryDir dir;
  const QString datei = dir.filePath(QStringLiteral("b.svg"));
  QFile f(datei);
  if (!f.open(QIODevice::WriteOnly) ||
      f.write(svg.data(), static_cast<qint64>(svg.size())) != qint64(svg.size())) {
    if (fehler) *fehler = QStringLiteral("cannot write ") + datei;
    return {};
  }
  f.close();
  return rsvg(datei, fehler);
}

}  // namespace wb::test
