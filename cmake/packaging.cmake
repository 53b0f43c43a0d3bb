# What `cmake --install` puts where, and the packages that CPack makes of it:
# the tool, its manual page, the shell completions, the README and the
# example plan, laid out by GNUInstallDirs. Linux gets a .deb and a .tar.gz, Windows a .zip; the
# Windows build is linked statically, so vexar.exe needs no DLLs beside it,
# and so is the .tar.gz's build, C library and all (VEXAR_STATIC_RUNTIME),
# which makes the .tar.gz alone; the .deb's build links it dynamically.
# On Linux the install follows Debian's rules, which lintian checks: the
# manual page gzipped, a machine-readable copyright file and a changelog.gz.

include(GNUInstallDirs)

# The page carries the version of project(), the one place that holds it.
set(VEXAR_MAN_PAGE ${PROJECT_BINARY_DIR}/doc/vexar.1)
configure_file(${PROJECT_SOURCE_DIR}/doc/vexar.1.in ${VEXAR_MAN_PAGE} @ONLY)

set(CPACK_PACKAGE_NAME vexar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "vexar maintainers")
set(CPACK_PACKAGE_CONTACT "vexar maintainers <maintainers@users.noreply.c-seed-16a3d8aa.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "channel plan to memory images for PLL two-way radios")
# Lines of at most 80 columns, as the .deb's description wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "vexar turns the channel plan Vexar.Chn of a PLL two-way radio, a text file
in fixed columns, into the three memory images that are burned into the
radio: the receive and transmit synthesizer dividers (VexarRx.Bin,
VexarTx.Bin) and the CTCSS tone codes (VexarPL.Bin). It shows every channel
and its dividers on the screen as it goes.")

install(TARGETS vexar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/doc/tour.md
        ${PROJECT_SOURCE_DIR}/doc/page.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/examples/Vexar.Chn ${PROJECT_SOURCE_DIR}/examples/radio.csv
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/examples/mistakes/Vexar.Chn
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/mistakes)
# The web build's page and vexar.js (the web preset), in share/vexar/ of every
# package: each is installed when the web build has made it, so that the web
# build runs before the builds whose packages carry it.
set(VEXAR_WEB_BUILD_DIR ${PROJECT_SOURCE_DIR}/build/web CACHE PATH
    "The web build's folder, whose vexar.html and vexar.js are installed where built")
install(FILES ${VEXAR_WEB_BUILD_DIR}/vexar.html ${VEXAR_WEB_BUILD_DIR}/vexar.js OPTIONAL
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vexar)
if(WIN32)
  install(FILES ${VEXAR_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  # gzip -n leaves out the name and time of the file, so that every build
  # gives the same bytes. configure_file reruns the configuration when a
  # source changes, and this with it.
  find_program(VEXAR_GZIP gzip REQUIRED)
  # The date of the changelog's entry is that of the configuration, or of
  # SOURCE_DATE_EPOCH when that is set, in the form that Debian reads.
  string(TIMESTAMP VEXAR_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  set(VEXAR_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog)
  configure_file(${PROJECT_SOURCE_DIR}/doc/changelog.in ${VEXAR_CHANGELOG} @ONLY)
  execute_process(COMMAND ${VEXAR_GZIP} -9nkf ${VEXAR_MAN_PAGE} ${VEXAR_CHANGELOG}
                  COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${VEXAR_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${VEXAR_CHANGELOG}.gz ${PROJECT_SOURCE_DIR}/doc/copyright
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The shell completions, as the build's own vexar prints them from its
# command line: a cross build for Linux runs it through the toolchain's
# emulator; Windows, which has none of these shells, installs none.
if(NOT WIN32 AND (NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR))
  set(VEXAR_COMPLETIONS_DIR ${PROJECT_BINARY_DIR}/completions)
  set(vexar_completion_files "")
  foreach(shell_and_file IN ITEMS "bash=vexar" "zsh=_vexar" "fish=vexar.fish")
    string(REPLACE "=" ";" shell_and_file "${shell_and_file}")
    list(GET shell_and_file 0 shell)
    list(GET shell_and_file 1 file)
    add_custom_command(OUTPUT ${VEXAR_COMPLETIONS_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VEXAR_COMPLETIONS_DIR}
      COMMAND ${CMAKE_COMMAND} -DVEXAR=$<TARGET_FILE:vexar>
              "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DSHELL_NAME=${shell}
              -DOUTPUT=${VEXAR_COMPLETIONS_DIR}/${file}
              -P ${PROJECT_SOURCE_DIR}/cmake/write_completion.cmake
      DEPENDS vexar ${PROJECT_SOURCE_DIR}/cmake/write_completion.cmake VERBATIM)
    list(APPEND vexar_completion_files ${VEXAR_COMPLETIONS_DIR}/${file})
  endforeach()
  add_custom_target(vexar_completions ALL DEPENDS ${vexar_completion_files})
  install(FILES ${VEXAR_COMPLETIONS_DIR}/vexar
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  install(FILES ${VEXAR_COMPLETIONS_DIR}/_vexar
          DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
  install(FILES ${VEXAR_COMPLETIONS_DIR}/vexar.fish
          DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
endif()

set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are those of the executable, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Refuses to make a .deb without those tools (CPack would leave Depends empty).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_checks.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
  # A .deb is made on the machine it is for: dpkg-shlibdeps looks the
  # libraries up among the host's packages. The build whose C++ runtime is
  # linked in makes the .tar.gz alone, the other the .deb alone.
  if(CMAKE_CROSSCOMPILING OR VEXAR_STATIC_RUNTIME)
    set(CPACK_GENERATOR TGZ)
  else()
    set(CPACK_GENERATOR DEB)
    find_program(VEXAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
    find_program(VEXAR_FILE_COMMAND file)
    if(NOT VEXAR_DPKG_SHLIBDEPS OR NOT VEXAR_FILE_COMMAND)
      message(WARNING "dpkg-shlibdeps or file is missing: cpack cannot make the .deb, "
              "which needs them for its dependencies. Install dpkg-dev and file.")
    endif()
  endif()
endif()

include(CPack)
