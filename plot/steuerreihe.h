#pragma once
// The window's controls as one table: kind, place, texts, the option each
// chooses and its name in words. The window builds its controls from it and
// binds them by their rows, and the page's controls and layout are generated
// from it when the page is built, so both lay the row out, name and order it
// alike. Places are in the window's client coordinates; a label's in those
// of its panel, frame included.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace wb {

enum class Steuerart : std::uint8_t {
  Panel,         // a raised frame around its label
  Beschriftung,  // a label inside the panel named by `in`
  Liste,         // a drop-down list that only allows a choice from its items
  Gruppe,        // radio buttons side by side, without a title
  Knopf,         // a push button
  Zahl,          // a number field for a range with decimals, stepped by its first decimal
  Regler,        // a slider over the same range, in steps of its first decimal
};

struct Steuerelement {
  std::string_view name;  // the window's name for it: "CBu"
  Steuerart art;
  int links, oben, breite, hoehe;  // a label's width and height are its text's
  std::string_view text;           // caption of a button or label
  // Place in the tab order as the window's design numbers it, panels
  // included (they take no focus all the same); -1 for a label.
  int tab = -1;
  std::string_view option = {};                 // the option it chooses (plot/optionen.h)
  std::span<const char* const> eintraege = {};  // a list's items, item i choosing the option's i-th value
  std::span<const std::string_view> punkte =
      {};                        // a group's buttons, button i choosing the option's i-th value
  std::string_view in = {};      // a label's panel
  bool zentriert = false;        // a label centred in its whole panel
  std::string_view zugang = {};  // its name in words, for screen readers (the visible texts are symbols)
  // 0: the control row; 1: a second row below it, hidden until the user
  // asks for it, so that the window and the page at start stay as designed.
  int reihe = 0;
};

// In the order the window creates them.
extern const std::span<const Steuerelement> STEUERREIHE;

// Whether the control takes the keyboard's focus: lists, groups, buttons and numbers.
constexpr bool Nimmt_fokus(const Steuerelement& e) {
  return e.art == Steuerart::Liste || e.art == Steuerart::Gruppe || e.art == Steuerart::Knopf ||
         e.art == Steuerart::Zahl || e.art == Steuerart::Regler;
}

// The radio buttons' places inside their group: as many columns as buttons
// over the width inside the frame, each 17 px high and centred in the height.
struct Punktort {
  int links, oben, breite, hoehe;
};
constexpr Punktort Gruppenpunkt(const Steuerelement& g, int i) {
  const int innen = g.breite - 8;
  const int n = static_cast<int>(g.punkte.size());
  return {6 + i * innen / n, (g.hoehe - 17) / 2 + 1, innen / n - 2, 17};
}

// The element of that name; the table has every name the window uses.
const Steuerelement& Steuerelement_von(std::string_view name,
                                       std::span<const Steuerelement> tabelle = STEUERREIHE);

}  // namespace wb
