# Prints the line and branch coverage of each folder of src/ from the counters
# that the tests left in the build tree: a figure to read, not a gate.
# Run with -DGCOVR=... -DSOURCE_DIR=... -DBINARY_DIR=...
set(report_dir ${BINARY_DIR}/coverage)
file(MAKE_DIRECTORY ${report_dir})

# One pass over the counters; every folder's summary is a filter of it.
# Branches that only an exception takes, or that the compiler made
# unreachable, are left out of the branch figures.
execute_process(
  COMMAND ${GCOVR} --root ${SOURCE_DIR} --object-directory ${BINARY_DIR}
          --exclude-directories ".*/CMakeFiles/[0-9.]+/.*"
          --filter src/ --exclude-throw-branches --exclude-unreachable-branches
          --json ${report_dir}/coverage.json
  WORKING_DIRECTORY ${SOURCE_DIR}
  COMMAND_ERROR_IS_FATAL ANY)

# Appends blanks to the text in the variable until it reaches the column.
function(pad_to_column variable column)
  string(LENGTH "${${variable}}" length)
  math(EXPR padding "${column} - ${length}")
  string(REPEAT " " ${padding} pad)
  set(${variable} "${${variable}}${pad}" PARENT_SCOPE)
endfunction()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
list(SORT folders)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/src/${folder})
    continue()
  endif()
  execute_process(
    COMMAND ${GCOVR} --add-tracefile ${report_dir}/coverage.json --filter src/${folder}/
            --print-summary --txt ${report_dir}/${folder}.txt
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE summary
    COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "lines: ([^\n]*)" lines "${summary}")
  set(lines ${CMAKE_MATCH_1})
  string(REGEX MATCH "branches: ([^\n]*)" branches "${summary}")
  set(branches ${CMAKE_MATCH_1})
  set(row "src/${folder}/")
  pad_to_column(row 14)
  string(APPEND row "lines ${lines}")
  pad_to_column(row 50)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${row}branches ${branches}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "Line by line: ${report_dir}/<folder>.txt")
