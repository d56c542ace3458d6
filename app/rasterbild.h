#pragma once
// The raster canvas's pixels as a QImage over the same memory, no copy. The
// image is valid while the canvas lives; copy() it to keep it longer. And a
// canvas colour as Qt's.
#include <QColor>
#include <QImage>

#include "canvas/raster_canvas.h"

namespace wb {

// Read-only view: QImage copies it only if someone writes to the image.
inline QImage Rasterbild(const RasterCanvas& c) {
  return QImage(reinterpret_cast<const uchar*>(c.pixels()), c.width(), c.height(),
                static_cast<qsizetype>(c.width()) * 4, QImage::Format_RGB32);
}

// Writable view: drawing on the image draws on the canvas.
inline QImage Rasterbild(RasterCanvas& c) {
  return QImage(reinterpret_cast<uchar*>(c.pixels()), c.width(), c.height(),
                static_cast<qsizetype>(c.width()) * 4, QImage::Format_RGB32);
}

inline QColor qfarbe(Farbe f) { return QColor(f.r, f.g, f.b); }

}  // namespace wb
