# Read by cpack before it packs: a package needs a real maintainer.
if(NOT CPACK_PACKAGE_CONTACT)
  message(FATAL_ERROR "no maintainer for the package: configure with -DWELLENBILD_MAINTAINER=\"Name <address>\"")
endif()
