# The core's sources: signal/, canvas/ and plot/, pure C++ without Qt. The
# program's build, the page's (web/) and the tests' second core (the browser's
# number type, natively) all take the lists from here.
get_filename_component(WB_WURZEL ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(WB_SIGNAL_QUELLEN
  signal/zahlformat.cpp
  signal/zeitfunktion.cpp
  signal/fft.cpp
  signal/signale.cpp
  signal/erweitert.cpp
  signal/erweitert_funktionen.cpp)
set(WB_CANVAS_QUELLEN
  canvas/canvas.cpp
  canvas/raster_canvas.cpp
  canvas/glyphen.cpp
  canvas/glyphtabelle.cpp
  canvas/vektor_canvas.cpp
  canvas/svg_canvas.cpp)
set(WB_PLOT_QUELLEN
  plot/bild.cpp
  plot/bilddatei.cpp
  plot/listen.cpp
  plot/optionen.cpp
  plot/steuerreihe.cpp)
foreach(teil SIGNAL CANVAS PLOT)
  list(TRANSFORM WB_${teil}_QUELLEN PREPEND ${WB_WURZEL}/)
endforeach()
