// The page's controls as HTML, with the window's layout of them as CSS, from
// the window's table of controls (plot/steuerreihe.h), so that the page and
// the window place, name, bind and order their controls alike.
//
// The controls come in the window's tab order, each with the panel that names
// it in one group (class "paar"), so that a narrow screen can wrap them
// pairwise. The places are CSS rules under the class "fenster" (the page at
// the window's own size); the page lays them out otherwise on small screens.
// A list's option i and a group's button i carry the option's i-th value;
// each control its name in words for screen readers, while the panel that
// shows its symbols is hidden from them, so that nothing is read twice.
// Controls of the table's second row stand in a hidden block of their own.
// A number (a range with decimals) is a spinning text field or a slider.
//
// The page has no screen capture and cannot end itself: where the window has
// "Bild --> BMP" and "Beenden", it offers the picture as PNG and SVG. "Von
// vorn", in the window a menu entry, is a button on the page, at the first
// step button's place once that has gone. The window's "Daten speichern unter
// ..." is a button "Bild --> CSV" at the end of the second row.
#include "web/steuerung_html.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/svg_canvas.h"
#include "plot/optionen.h"

namespace wb {

namespace {

std::string px(int v) { return v == 0 ? "0" : std::to_string(v) + "px"; }

std::string ort(int l, int t, int w, int h) {
  return "left:" + px(l) + ";top:" + px(t) + ";width:" + px(w) + ";height:" + px(h);
}

// A child's place: inside the parent's 1-px border, where the window counts
// from the border's outer edge.
std::string innen(int l, int t) { return "left:" + px(l - 1) + ";top:" + px(t - 1); }

std::string regel(std::string_view id, const std::string& stil) {
  return ".fenster #" + std::string(id) + "{" + stil + "}\n";
}

// The page's own stand-ins for the window's controls that it cannot offer.
struct Ersatz {
  std::string_view name, id, text, zugang;
};
constexpr Ersatz ERSATZ[] = {{"Bbmp", "Bpng", "Bild --> PNG", "Bild als PNG speichern"},
                             {"Bende", "Bsvg", "Bild --> SVG", "Bild als SVG speichern"}};

// The option a list or group chooses, one value for each of its n items.
const Option* option_von(const Steuerelement& e, std::size_t n) {
  const Option* o = Option_suchen(e.option);
  if (!o || o->anzahl() != static_cast<std::int64_t>(n)) std::abort();  // an item without a value: a fault
  return o;
}

struct Teil {
  std::string html, css;
};

Teil element(const Steuerelement& e, const Steuerelement* beschriftung) {
  const std::string stil = ort(e.links, e.oben, e.breite, e.hoehe);
  const std::string name(e.name);
  Teil g;
  switch (e.art) {
    case Steuerart::Panel: {
      g.css = regel(name, stil);
      g.html = "<div class=\"panel\" id=\"" + name + "\" aria-hidden=\"true\">";
      if (beschriftung) {
        const Steuerelement& b = *beschriftung;
        g.css += regel(b.name, b.zentriert ? "left:0;top:" + px(b.oben - 1) + ";width:" + px(e.breite - 2) +
                                                 ";text-align:center"
                                           : innen(b.links, b.oben));
        g.html += "<span id=\"" + std::string(b.name) + "\">" + xml_text(b.text) + "</span>";
      }
      g.html += "</div>";
      return g;
    }
    case Steuerart::Liste: {
      const Option* o = option_von(e, e.eintraege.size());
      g.css = regel(name, stil);
      g.html = "<select id=\"" + name + "\" name=\"" + std::string(e.option) + "\" aria-label=\"" +
               xml_attribut(e.zugang) + "\">";
      for (std::size_t i = 0; i < e.eintraege.size(); ++i)
        g.html += "<option value=\"" + xml_attribut(o->wert_nr(static_cast<std::int64_t>(i))) + "\">" +
                  xml_text(e.eintraege[i]) + "</option>";
      g.html += "</select>";
      return g;
    }
    case Steuerart::Gruppe: {
      const Option* o = option_von(e, e.punkte.size());
      g.css = regel(name, stil);
      g.html = "<div class=\"gruppe\" id=\"" + name + "\" role=\"radiogroup\" aria-label=\"" +
               xml_attribut(e.zugang) + "\">";
      for (std::size_t i = 0; i < e.punkte.size(); ++i) {
        const Punktort p = Gruppenpunkt(e, static_cast<int>(i));
        const std::string id = name + "_" + std::to_string(i);
        g.css += regel(id, innen(p.links, p.oben));
        g.html += "<label id=\"" + id + "\"><input type=\"radio\" name=\"" + std::string(e.option) +
                  "\" value=\"" + xml_attribut(o->wert_nr(static_cast<std::int64_t>(i))) + "\">" +
                  xml_text(e.punkte[i]) + "</label>";
      }
      g.html += "</div>";
      return g;
    }
    case Steuerart::Knopf: {
      std::string_view id = e.name, text = e.text, zugang = e.zugang;
      for (const Ersatz& r : ERSATZ)
        if (r.name == e.name) id = r.id, text = r.text, zugang = r.zugang;
      // Only the first step is offered at the start.
      const bool verborgen = e.name == "Bu2" || e.name == "Bu3";
      const bool schritt = e.name.starts_with("Bu");
      g.css = regel(id, stil);
      g.html = "<button type=\"button\" id=\"" + std::string(id) + "\"" +
               (schritt ? " class=\"schritt\"" : "") + (verborgen ? " hidden" : "") + " aria-label=\"" +
               xml_attribut(zugang) + "\">" + xml_text(text) + "</button>";
      return g;
    }
    case Steuerart::Zahl:
    case Steuerart::Regler: {
      // Over the option's range; the arrows and the slider step by the
      // first decimal, as in the window. The number is a text field that
      // spins (the browser's number field writes a comma under a German
      // page in some browsers, where the picture's labels have a point); a
      // typed value may have every decimal the option takes.
      const Option* o = Option_suchen(e.option);
      if (!o || o->art != Werteart::Bereich) std::abort();  // a number without its range: a fault
      const std::string schritt = o->stellen == 0 ? "1" : "0.1";
      const std::string von = o->wert_nr(0), bis = o->wert_nr(o->anzahl() - 1);
      g.css = regel(name, stil);
      g.html = e.art == Steuerart::Zahl
                   ? "<input type=\"text\" class=\"zahl\" inputmode=\"decimal\" role=\"spinbutton\" "
                     "autocomplete=\"off\" "
                     "spellcheck=\"false\" id=\"" +
                         name + "\" name=\"" + std::string(e.option) + "\" aria-valuemin=\"" + von +
                         "\" aria-valuemax=\"" + bis + "\" data-schritt=\"" + schritt + "\" aria-label=\"" +
                         xml_attribut(e.zugang) + "\">"
                   : "<input type=\"range\" id=\"" + name + "\" name=\"" + std::string(e.option) +
                         "\" min=\"" + von + "\" max=\"" + bis + "\" step=\"" + schritt + "\" aria-label=\"" +
                         xml_attribut(e.zugang) + "\">";
      return g;
    }
    case Steuerart::Beschriftung:
      break;
  }
  return g;
}

}  // namespace

std::string Steuerung_html(std::span<const Steuerelement> tabelle) {
  // Each control with the panel that names it before it, in the window's
  // tab order: the page's keyboard and screen readers follow the document.
  struct Stueck {
    int tab, reihe;
    std::string html, klasse, name;
  };
  std::vector<Stueck> stuecke;
  std::string vorher, css;
  for (std::size_t i = 0; i < tabelle.size(); ++i) {
    const Steuerelement& e = tabelle[i];
    if (e.art == Steuerart::Beschriftung) continue;
    const Steuerelement* b =
        i + 1 < tabelle.size() && tabelle[i + 1].art == Steuerart::Beschriftung ? &tabelle[i + 1] : nullptr;
    const Teil g = element(e, b);
    css += g.css;
    vorher += g.html + "\n";
    if (!Nimmt_fokus(e)) continue;
    static constexpr const char* ART[] = {"panel", "beschriftung", "liste", "gruppe",
                                          "knopf", "zahl",         "regler"};
    stuecke.push_back({e.tab, e.reihe, vorher, ART[static_cast<int>(e.art)], std::string(e.name)});
    vorher.clear();
    if (e.name == "Bu3") {
      // "Von vorn" after the last step, where the first step button stood.
      const Steuerelement& bu1 = Steuerelement_von("Bu1", tabelle);
      css += regel("Bvonvorn", ort(bu1.links, bu1.oben, bu1.breite, bu1.hoehe));
      stuecke.push_back({e.tab, e.reihe,
                         "<button type=\"button\" id=\"Bvonvorn\" class=\"schritt\" hidden aria-label=\"Von "
                         "vorn: wieder nur Zeile 0\">Von vorn</button>\n",
                         "knopf", "Bvonvorn"});
    }
  }
  // The numbers behind the picture, in the window a menu entry, after the
  // second row's last control.
  int unten = 0, rechts = 0, tab = 0;
  for (const Steuerelement& e : tabelle)
    if (e.reihe == 1 && e.art != Steuerart::Beschriftung) {
      unten = std::max(unten, e.oben + e.hoehe);
      rechts = std::max(rechts, e.links + e.breite);
      tab = std::max(tab, e.tab);
    }
  if (unten > 0) {
    css += regel("Bcsv", ort(rechts + 8, unten - 21, 90, 21));
    stuecke.push_back({tab, 1,
                       "<button type=\"button\" id=\"Bcsv\" aria-label=\"Die Zahlen des Bildes als CSV-Datei "
                       "speichern\">Bild --&gt; CSV</button>\n",
                       "knopf", "Bcsv"});
  }
  std::stable_sort(stuecke.begin(), stuecke.end(),
                   [](const Stueck& a, const Stueck& b) { return a.tab < b.tab; });
  const auto paare = [&stuecke](int reihe) {
    std::string r;
    for (const Stueck& s : stuecke)
      if (s.reihe == reihe)
        r += "<div class=\"paar paar-" + s.klasse + "\" id=\"paar-" + s.name + "\">\n" + s.html + "</div>\n";
    return r;
  };
  std::string aus = "<style>\n" + css + "</style>\n" + paare(0) + vorher;
  // The second row, until the user opens it.
  if (const std::string zweite = paare(1); !zweite.empty())
    // Its lower edge in the window's coordinates: the window grows to it.
    aus += "<div id=\"reihe2\" class=\"reihe2\" data-unten=\"" + std::to_string(unten) + "\" hidden>\n" +
           zweite + "</div>\n";
  return aus;
}

}  // namespace wb
