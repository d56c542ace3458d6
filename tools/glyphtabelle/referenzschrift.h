#pragma once
// The face the label glyphs are made from, as Qt renders it: Liberation Sans
// Narrow, two-colour, vertical hinting only (clean stems and baselines while
// the advance widths stay the face's own), at the largest pixel size whose
// ascent + descent fits the cell. The glyph table is made from it, and tests
// compare the table's labels with what QPainter draws with it.
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <algorithm>

namespace wb {

inline QFont Referenzschrift(int zellhoehe) {
  QFont f(QStringLiteral("Liberation Sans Narrow"));
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
  f.setHintingPreference(QFont::PreferVerticalHinting);
  const QImage probe(1, 1, QImage::Format_RGB32);
  int groesse = std::max(zellhoehe, 1);
  for (; groesse > 1; --groesse) {
    f.setPixelSize(groesse);
    if (QFontMetrics(f, &probe).height() <= zellhoehe) break;
  }
  f.setPixelSize(groesse);
  return f;
}

// The named face is installed (not a substitute chosen by fontconfig).
inline bool Referenzschrift_da() {
  return QFontInfo(Referenzschrift(15)).family() == QStringLiteral("Liberation Sans Narrow");
}

}  // namespace wb
