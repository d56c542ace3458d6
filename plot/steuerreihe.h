#pragma once
// The window's controls as one table: kind, place, texts and the option each
// chooses. The window builds its controls from it, and the page's layout is
// generated from it when the page is built, so both lay the row out alike.
// Places are in the window's client coordinates; a label's in those of its
// panel, frame included.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace wb {

enum class Steuerart : std::uint8_t {
  Panel,         // a raised frame around its label
  Beschriftung,  // a label inside the panel named by `in`
  Liste,         // a drop-down list that only allows a choice from its items
  Gruppe,        // two radio buttons side by side, without a title
  Knopf,         // a push button
};

struct Steuerelement {
  std::string_view name;  // the window's name for it: "CBu"
  Steuerart art;
  int links, oben, breite, hoehe;               // a label's width and height are its text's
  std::string_view text;                        // caption of a button or label
  int tab = -1;                                 // place in the keyboard's tab order; -1: takes no focus
  std::string_view option = {};                 // the option it chooses (plot/optionen.h)
  std::span<const char* const> eintraege = {};  // a list's items, item i choosing the option's i-th value
  std::array<std::string_view, 2> punkte = {};  // a group's two items
  std::array<std::string_view, 2> werte = {};   // and the option values they choose
  std::string_view in = {};                     // a label's panel
  bool zentriert = false;                       // a label centred in its whole panel
  std::string_view zugang = {};                 // a list's or group's name for screen readers
};

// In the order the window creates them.
extern const std::array<Steuerelement, 21> STEUERREIHE;

// The radio buttons' places inside their group: two columns over the width
// inside the frame, each 17 px high and centred in the height.
struct Punktort {
  int links, oben, breite, hoehe;
};
constexpr Punktort Gruppenpunkt(const Steuerelement& g, int i) {
  const int innen = g.breite - 8;
  return {6 + i * innen / 2, (g.hoehe - 17) / 2 + 1, innen / 2 - 2, 17};
}

// The element of that name; the table has every name the window uses.
const Steuerelement& Steuerelement_von(std::string_view name);

}  // namespace wb
