#pragma once
// The page's controls as HTML, with their layout at the window's size as CSS,
// written from a table of controls (plot/steuerreihe.h) when the page is
// built (web/steuerreihe_html.cpp).
#include <span>
#include <string>

#include "plot/steuerreihe.h"

namespace wb {

std::string Steuerung_html(std::span<const Steuerelement> tabelle);

}  // namespace wb
