// Writes the page's control row as HTML, laid out from the window's table of
// controls (plot/steuerreihe.h), so that the page and the window place,
// name and order their controls alike. Run when the page is built.
//
// The page has no screen capture and cannot end itself: where the window has
// "Bild --> BMP" and "Beenden", it offers the picture as PNG and SVG.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "plot/optionen.h"
#include "plot/steuerreihe.h"

namespace {

using namespace wb;

std::string html(std::string_view t) {
  std::string r;
  for (const char c : t) {
    switch (c) {
      case '&':
        r += "&amp;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      case '"':
        r += "&quot;";
        break;
      default:
        r += c;
    }
  }
  return r;
}

std::string px(int v) { return v == 0 ? "0" : std::to_string(v) + "px"; }

std::string ort(int l, int t, int w, int h) {
  return "left:" + px(l) + ";top:" + px(t) + ";width:" + px(w) + ";height:" + px(h);
}

// A child's place: inside the parent's 1-px border, where the window counts
// from the border's outer edge.
std::string innen(int l, int t) { return "left:" + px(l - 1) + ";top:" + px(t - 1); }

// The page's own stand-ins for the window's controls that it cannot offer.
struct Ersatz {
  std::string_view name, id, text;
};
constexpr Ersatz ERSATZ[] = {{"Bbmp", "Bpng", "Bild --> PNG"}, {"Bende", "Bsvg", "SVG"}};

std::string element(const Steuerelement& e, const Steuerelement* beschriftung) {
  const std::string stil = ort(e.links, e.oben, e.breite, e.hoehe);
  switch (e.art) {
    case Steuerart::Panel: {
      std::string s = "<div class=\"panel\" style=\"" + stil + "\">";
      if (beschriftung) {
        const Steuerelement& b = *beschriftung;
        const std::string wo =
            b.zentriert ? "left:0;top:" + px(b.oben - 1) + ";width:" + px(e.breite - 2) + ";text-align:center"
                        : innen(b.links, b.oben);
        s += "<span style=\"" + wo + "\">" + html(b.text) + "</span>";
      }
      return s + "</div>";
    }
    case Steuerart::Liste: {
      const Option* o = Option_suchen(e.option);
      if (!o) std::abort();
      std::string s = "<select id=\"" + std::string(e.name) + "\" name=\"" + std::string(e.option) +
                      "\" aria-label=\"" + html(e.zugang) + "\" style=\"" + stil + "\">";
      for (const char* t : e.eintraege)
        s += "<option value=\"" + std::to_string(std::atoi(t)) + "\">" + html(t) + "</option>";
      return s + "</select>";
    }
    case Steuerart::Gruppe: {
      std::string s = "<div class=\"gruppe\" id=\"" + std::string(e.name) +
                      "\" role=\"radiogroup\" aria-label=\"" + html(e.zugang) + "\" style=\"" + stil + "\">";
      for (int i = 0; i < 2; ++i) {
        const Punktort p = Gruppenpunkt(e, i);
        s += "<label style=\"" + innen(p.links, p.oben) + "\"><input type=\"radio\" name=\"" +
             std::string(e.option) + "\" value=\"" + html(e.werte[static_cast<std::size_t>(i)]) + "\">" +
             html(e.punkte[static_cast<std::size_t>(i)]) + "</label>";
      }
      return s + "</div>";
    }
    case Steuerart::Knopf: {
      std::string_view id = e.name, text = e.text;
      for (const Ersatz& r : ERSATZ)
        if (r.name == e.name) id = r.id, text = r.text;
      // Only the first step is offered at the start.
      const bool verborgen = e.name == "Bu2" || e.name == "Bu3";
      return "<button id=\"" + std::string(id) + "\" style=\"" + stil + "\"" + (verborgen ? " hidden" : "") +
             ">" + html(text) + "</button>";
    }
    case Steuerart::Beschriftung:
      break;
  }
  return {};
}

}  // namespace

int main() {
  // Each control with the panel that names it before it, in the window's
  // tab order: the page's keyboard and screen readers follow the document.
  struct Stueck {
    int tab;
    std::string text;
  };
  std::vector<Stueck> stuecke;
  std::string vorher;
  for (std::size_t i = 0; i < STEUERREIHE.size(); ++i) {
    const Steuerelement& e = STEUERREIHE[i];
    if (e.art == Steuerart::Beschriftung) continue;
    const Steuerelement* b = i + 1 < STEUERREIHE.size() && STEUERREIHE[i + 1].art == Steuerart::Beschriftung
                                 ? &STEUERREIHE[i + 1]
                                 : nullptr;
    vorher += element(e, b) + "\n";
    if (e.tab < 0) continue;
    stuecke.push_back({e.tab, vorher});
    vorher.clear();
  }
  std::stable_sort(stuecke.begin(), stuecke.end(),
                   [](const Stueck& a, const Stueck& b) { return a.tab < b.tab; });
  std::string aus;
  for (const Stueck& s : stuecke) aus += s.text;
  std::fputs((aus + vorher).c_str(), stdout);
  return std::ferror(stdout) ? 1 : 0;
}
