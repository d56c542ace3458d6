#pragma once
// The label face at any size: Liberation Sans Narrow, embedded in the program,
// its outlines rasterised by stb_truetype. The same code runs natively and in
// the browser, so every front end puts down the same glyph pixels. Glyph
// pictures are made once per size and kept.
// Liberation Sans Narrow 1.07.4, Copyright 2010 Oracle and/or its affiliates,
// under the Liberation Fonts license: canvas/Liberation-Lizenz.txt.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wb {

class Schrift {
 public:
  // One glyph's coverage (0..255 per pixel), placed relative to the pen
  // position on the baseline.
  struct Glyphbild {
    int links = 0, oben = 0;  // top-left corner from the pen position (oben < 0: above the baseline)
    int breite = 0, hoehe = 0;
    std::vector<std::uint8_t> deckung;
  };
  // A glyph of a text as set: its picture and its pen position in pixels.
  struct Gesetzt {
    const Glyphbild* bild;
    int x;  // the pen position rounded to a whole pixel
  };

  // The embedded face.
  static Schrift& Label();

  // Sets `utf8` at an em size of `em` pixels from pen position x0 (pixels,
  // fractional): each glyph on a whole pixel, advances and kerning summed
  // unrounded. A character the face lacks (and broken UTF-8) is set as "?".
  // The result is valid until the next call.
  const std::vector<Gesetzt>& setzen(std::string_view utf8, double em, double x0);

  // A glyph's outline as an SVG path in units of the em (y downwards from the
  // baseline; empty for a blank), and its advance in em; for the portable SVG.
  const std::string& pfad(int glyph, double& vorschub_em);
  // The glyph index the face uses for a character ("?" where it has none).
  int glyph(char32_t zeichen) const;
  // Kerning of a pair in em.
  double unterschneidung_em(int links, int rechts) const;

  Schrift(const Schrift&) = delete;
  Schrift& operator=(const Schrift&) = delete;
  ~Schrift();

 private:
  Schrift();
  const Glyphbild& bild(int glyph, float skala);

  struct Info;
  Info* info_;
  int einheiten_pro_em_ = 2048;
  std::unordered_map<std::uint64_t, Glyphbild> bilder_;
  struct Umriss {
    std::string pfad;
    double vorschub_em;
  };
  std::unordered_map<int, Umriss> umrisse_;
  // Texts set before, by text, em size and start: the labels come back in
  // every redraw at the same places.
  std::unordered_map<std::string, std::vector<Gesetzt>> saetze_;
  std::string schluessel_;
};

}  // namespace wb
