# Puts the control row (written by STEUERUNG, run in NODE) and the compiled
# core (JavaScript with the WebAssembly inside) into the page at their
# markers: one file that needs nothing else.
#   cmake -DSEITE=seite.html -DKERN=wellenbild_kern.js -DNODE=node -DSTEUERUNG=steuerreihe_html.js
#         -DZIEL=wellenbild.html -P einbetten.cmake
file(READ "${SEITE}" seite)
file(READ "${KERN}" kern)
execute_process(COMMAND "${NODE}" "${STEUERUNG}" OUTPUT_VARIABLE steuerung RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR steuerung STREQUAL "")
  message(FATAL_ERROR "the control row was not written (${rc})")
endif()
string(FIND "${seite}" "<!--WELLENBILD_STEUERUNG-->" wo)
if(wo EQUAL -1)
  message(FATAL_ERROR "${SEITE} has no marker for the control row")
endif()
string(REPLACE "<!--WELLENBILD_STEUERUNG-->" "${steuerung}" seite "${seite}")
# Inside a <script> element the text must not close it.
string(REPLACE "</script" "<\\/script" kern "${kern}")
string(FIND "${seite}" "/*WELLENBILD_KERN*/" wo)
if(wo EQUAL -1)
  message(FATAL_ERROR "${SEITE} has no marker for the core")
endif()
string(REPLACE "/*WELLENBILD_KERN*/" "${kern}" seite "${seite}")
# Written beside the target and renamed: a reader never sees half a page.
file(WRITE "${ZIEL}.neu" "${seite}")
file(RENAME "${ZIEL}.neu" "${ZIEL}")
