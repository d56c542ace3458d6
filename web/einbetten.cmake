# Puts the compiled core (JavaScript with the WebAssembly inside) into the
# page at its marker: one file that needs nothing else.
#   cmake -DSEITE=seite.html -DKERN=wellenbild_kern.js -DZIEL=wellenbild.html -P einbetten.cmake
file(READ "${SEITE}" seite)
file(READ "${KERN}" kern)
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
