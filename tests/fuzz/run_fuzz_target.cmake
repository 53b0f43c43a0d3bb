# Runs a fuzz target with a fixed seed and number of runs over its committed
# corpus, which it only reads: new inputs and any failing one go to a scratch
# folder that starts empty, so every run does the same work. A failing input
# is shown in hex.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/new)
execute_process(COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -timeout=30 -print_final_stats=1
                        -artifact_prefix=${SCRATCH}/ ${SCRATCH}/new ${CORPUS}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(GLOB failures LIST_DIRECTORIES false ${SCRATCH}/*)
  foreach(failure IN LISTS failures)
    file(READ ${failure} bytes HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1 " bytes "${bytes}")
    string(REGEX REPLACE "(([0-9a-f][0-9a-f] ){32})" "\\1\n" bytes "${bytes}")
    message("${failure}:\n${bytes}")
  endforeach()
  message(FATAL_ERROR "${FUZZER} failed (${status})")
endif()
