# Read by cpack before each package it makes. Without dpkg-shlibdeps, or
# without file, which tells it the executables, CPack would make a .deb with
# no dependencies at all; this stops it instead.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(VEXAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(VEXAR_FILE_COMMAND file)
  if(NOT VEXAR_DPKG_SHLIBDEPS OR NOT VEXAR_FILE_COMMAND)
    message(FATAL_ERROR "The .deb needs dpkg-shlibdeps and file to find its "
            "dependencies: install dpkg-dev and file.")
  endif()
endif()
