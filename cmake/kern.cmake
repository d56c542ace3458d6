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
  canvas/svg_canvas.cpp
  canvas/schrift.cpp
  canvas/pixelmaler.cpp
  canvas/skalen_canvas.cpp)
set(WB_PLOT_QUELLEN
  plot/ablesen.cpp
  plot/bild.cpp
  plot/bilddatei.cpp
  plot/daten.cpp
  plot/geometrie.cpp
  plot/listen.cpp
  plot/optionen.cpp
  plot/steuerreihe.cpp)
foreach(teil SIGNAL CANVAS PLOT)
  list(TRANSFORM WB_${teil}_QUELLEN PREPEND ${WB_WURZEL}/)
endforeach()

# stb_truetype (Debian's libstb-dev), header only: the label face's outlines
# rasterised the same natively and in the browser.
find_path(WB_STB_DIR stb_truetype.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT WB_STB_DIR)
  message(FATAL_ERROR "stb_truetype.h not found: install Debian's libstb-dev (scripts/setup.sh does)")
endif()

# The label face embedded in the program: a library of its bytes, made from
# canvas/LiberationSansNarrow-Regular.ttf in the including directory.
function(wb_schriftdaten ziel)
  set(quelle ${CMAKE_CURRENT_BINARY_DIR}/schriftdaten.cpp)
  add_custom_command(OUTPUT ${quelle}
    COMMAND ${CMAKE_COMMAND} -DDATEI=${WB_WURZEL}/canvas/LiberationSansNarrow-Regular.ttf -DNAME=SCHRIFT_DATEN
            -DZIEL=${quelle} -P ${WB_WURZEL}/cmake/datei_als_quelle.cmake
    DEPENDS ${WB_WURZEL}/canvas/LiberationSansNarrow-Regular.ttf ${WB_WURZEL}/cmake/datei_als_quelle.cmake
    COMMENT "Embedding the label face")
  add_library(${ziel} STATIC ${quelle})
  set_target_properties(${ziel} PROPERTIES AUTOMOC OFF)
endfunction()
