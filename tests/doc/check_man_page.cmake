# Fails when groff warns about the manual page, or when the page leaves out a
# long option that `vexar --help` lists (written \-\-name in roff).
#   cmake -DMAN_PAGE=<vexar.1> -DVEXAR=<vexar> -DWORK_DIR=<scratch folder>
#         -P check_man_page.cmake

find_program(GROFF groff)
if(NOT GROFF)
  message(FATAL_ERROR "groff not found: install Debian's groff-base")
endif()
execute_process(COMMAND ${GROFF} -man -ww -z ${MAN_PAGE}
  RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${MAN_PAGE} ended with ${status}:\n${warnings}")
endif()

# In a folder of its own and with an empty input, so that a vexar that takes
# --help for a conversion run neither writes images nor waits for a key.
get_filename_component(VEXAR "${VEXAR}" ABSOLUTE)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/no_keys "")
execute_process(COMMAND ${VEXAR} --help WORKING_DIRECTORY ${WORK_DIR}
  INPUT_FILE ${WORK_DIR}/no_keys RESULT_VARIABLE status OUTPUT_VARIABLE help
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vexar --help ended with ${status}:\n${help}${errors}")
endif()

string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
if(NOT options)
  message(FATAL_ERROR "vexar --help lists no long option:\n${help}")
endif()
list(REMOVE_DUPLICATES options)
file(READ ${MAN_PAGE} page)
set(missing "")
foreach(option IN LISTS options)
  string(REPLACE "-" "\\-" written "${option}")
  string(FIND "${page}" "${written}" at)
  if(at EQUAL -1)
    string(APPEND missing " ${option}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${MAN_PAGE} does not describe these options of vexar --help:${missing}")
endif()
