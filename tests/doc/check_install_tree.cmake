# Fails when the Linux install leaves Debian's rules: the manual page must be
# gzipped at the highest level without a name or time in its header, beside
# a machine-readable copyright file and a Debian changelog.gz of the version;
# the shell completions stand where bash-completion, zsh and fish look; the
# README, the tour, the page's guide and every example that the tour copies
# stand beside them.
#   cmake -DBUILD_DIR=<build folder> -DSOURCE_DIR=<source folder> -DVERSION=<version>
#         -DGZIP=<gzip> -DWORK_DIR=<scratch folder> -P check_install_tree.cmake

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/usr
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ended with ${status}:\n${output}")
endif()
set(man ${WORK_DIR}/usr/share/man/man1)
set(doc ${WORK_DIR}/usr/share/doc/vexar)

if(EXISTS ${man}/vexar.1)
  message(FATAL_ERROR "the manual page is installed uncompressed: ${man}/vexar.1")
endif()

# The gzip header: the magic 1F 8B, method 08, flags without FNAME (08), a
# time of 0 and the extra flag 02 of -9. Its content is the page of the build.
function(check_gzipped path)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is not installed")
  endif()
  file(READ ${path} header LIMIT 9 HEX)
  string(REGEX MATCH "^1f8b08(..)00000000(..)$" matched "${header}")
  if(NOT matched OR NOT CMAKE_MATCH_1 STREQUAL "00" OR NOT CMAKE_MATCH_2 STREQUAL "02")
    message(FATAL_ERROR "${path} is not made by gzip -9n: its header is ${header}")
  endif()
endfunction()

function(gunzipped path variable)
  execute_process(COMMAND ${GZIP} -dc ${path} RESULT_VARIABLE status OUTPUT_VARIABLE text)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -dc ${path} ended with ${status}")
  endif()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

check_gzipped(${man}/vexar.1.gz)
gunzipped(${man}/vexar.1.gz page)
file(READ ${BUILD_DIR}/doc/vexar.1 built_page)
if(NOT page STREQUAL built_page)
  message(FATAL_ERROR "${man}/vexar.1.gz does not hold the page ${BUILD_DIR}/doc/vexar.1")
endif()

check_gzipped(${doc}/changelog.gz)
gunzipped(${doc}/changelog.gz changelog)
string(REPLACE "." "\\." version_pattern "${VERSION}")
set(entry "^vexar \\(${version_pattern}\\) unstable; urgency=medium\n\n  \\* [^\n]+\n\n")
string(APPEND entry " -- [^<\n]+ <[^@>\n]+@[^>\n]+>  ")
string(APPEND entry "(Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-3][0-9] ")
string(APPEND entry "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9][0-9][0-9][0-9] ")
string(APPEND entry "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] \\+0000\n$")
if(NOT changelog MATCHES "${entry}")
  message(FATAL_ERROR "${doc}/changelog.gz is no Debian changelog of vexar ${VERSION}:\n"
          "${changelog}")
endif()

if(NOT EXISTS ${doc}/copyright)
  message(FATAL_ERROR "${doc}/copyright is not installed")
endif()
file(STRINGS ${doc}/copyright format LIMIT_COUNT 1)
if(NOT format STREQUAL
   "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
  message(FATAL_ERROR "${doc}/copyright is not in the machine-readable format: ${format}")
endif()

foreach(installed IN ITEMS "bash-completion/completions/vexar" "zsh/vendor-completions/_vexar"
                           "fish/vendor_completions.d/vexar.fish")
  get_filename_component(name ${installed} NAME)
  set(path ${WORK_DIR}/usr/share/${installed})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is not installed")
  endif()
  file(READ ${path} script)
  file(READ ${BUILD_DIR}/completions/${name} built_script)
  if(NOT script STREQUAL built_script OR script STREQUAL "")
    message(FATAL_ERROR "${path} is not the build's completions/${name}")
  endif()
endforeach()

# Every file of examples/, which the tour copies, and the documents, as they
# are in the source tree.
file(GLOB_RECURSE examples RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/examples/*)
if(NOT examples)
  message(FATAL_ERROR "${SOURCE_DIR}/examples holds no file")
endif()
foreach(source IN ITEMS README.md doc/tour.md doc/page.md LISTS examples)
  string(REGEX REPLACE "^doc/" "" installed ${source})
  if(NOT EXISTS ${doc}/${installed})
    message(FATAL_ERROR "${source} is not installed as ${doc}/${installed}")
  endif()
  file(READ ${doc}/${installed} installed_text HEX)
  file(READ ${SOURCE_DIR}/${source} source_text HEX)
  if(NOT installed_text STREQUAL source_text)
    message(FATAL_ERROR "${doc}/${installed} is not ${source} of the source tree")
  endif()
endforeach()
