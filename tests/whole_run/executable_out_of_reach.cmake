# The whole-run tests that run vexar as another user, against an executable
# in a folder of mode 700, as a build in a clone made inside `mktemp -d` is:
# the other user cannot reach it there. Each named test must run.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/closed)
file(CHMOD ${WORK_DIR}/closed DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(COPY ${VEXAR} DESTINATION ${WORK_DIR}/closed)
get_filename_component(name ${VEXAR} NAME)
string(REPLACE ";" ":" filter "${TESTS}")
list(LENGTH TESTS count)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=VEXAR_RUNNER VEXAR_EXE=${WORK_DIR}/closed/${name}
                        ${WHOLE_RUN_TESTS} --gtest_filter=${filter}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
file(REMOVE_RECURSE ${WORK_DIR})
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the whole-run tests failed (${status}) against ${name} in a closed folder")
endif()
if(NOT output MATCHES "Running ${count} tests? from")
  message(FATAL_ERROR "not all of the ${count} tests ${TESTS} ran")
endif()
