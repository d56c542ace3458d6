# Writes a C++ source that holds a file's bytes, for embedding it in a program:
#   cmake -DDATEI=in.ttf -DNAME=SCHRIFT_DATEN -DZIEL=out.cpp -P datei_als_quelle.cmake
# defines `const unsigned char NAME[]` and `const std::size_t NAME_GROESSE`
# (without "_DATEN") in namespace wb.
file(READ "${DATEI}" hex HEX)
string(LENGTH "${hex}" zeichen)
math(EXPR bytes "${zeichen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
# 20 bytes a line.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){20})" "\\1\n" hex "${hex}")
string(REGEX REPLACE "_DATEN$" "" basis "${NAME}")
get_filename_component(quelle "${DATEI}" NAME)
file(WRITE "${ZIEL}.neu"
  "// Written by the build from ${quelle}; not to be edited.\n"
  "#include <cstddef>\n\nnamespace wb {\n\n"
  "extern const unsigned char ${NAME}[];\n"
  "extern const std::size_t ${basis}_GROESSE;\n"
  "const unsigned char ${NAME}[] = {\n${hex}\n};\n"
  "const std::size_t ${basis}_GROESSE = ${bytes};\n\n}  // namespace wb\n")
file(RENAME "${ZIEL}.neu" "${ZIEL}")
