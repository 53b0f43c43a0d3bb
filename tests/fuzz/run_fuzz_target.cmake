# Runs a fuzz target with a fixed seed and number of runs over its committed
# corpus, which it only reads: new inputs and any failing one go to a scratch
# folder that starts empty, so every run does the same work. The addresses
# that comparisons see, and so the inputs tried, stay the same only without
# address randomization and without rereading the scratch folder on a timer.
# A failing input is shown in hex.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/new)
execute_process(COMMAND ${SETARCH} -R ${FUZZER} -seed=1 -runs=${RUNS} -reload=0 -timeout=30
                        -print_final_stats=1 -artifact_prefix=${SCRATCH}/ ${SCRATCH}/new ${CORPUS}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(GLOB failures LIST_DIRECTORIES false ${SCRATCH}/*)
  foreach(failure IN LISTS failures)
    file(READ ${failure} hex HEX)
    string(LENGTH "${hex}" length)
    set(dump "")
    foreach(start RANGE 0 ${length} 64)
      string(SUBSTRING "${hex}" ${start} 64 row)
      string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1 " row "${row}")
      string(APPEND dump "${row}\n")
    endforeach()
    message("${failure}:\n${dump}")
  endforeach()
  message(FATAL_ERROR "${FUZZER} failed (${status})")
endif()
