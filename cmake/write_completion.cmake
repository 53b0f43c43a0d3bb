# Writes the completion script that vexar prints for one shell.
#   cmake -DVEXAR=<vexar> [-DEMULATOR=<runner;args>] -DSHELL_NAME=<bash|zsh|fish>
#         -DOUTPUT=<file> -P write_completion.cmake
execute_process(COMMAND ${EMULATOR} ${VEXAR} --completions ${SHELL_NAME}
  OUTPUT_FILE ${OUTPUT}.new RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.new)
  message(FATAL_ERROR "vexar --completions ${SHELL_NAME} ended with ${status}:\n${errors}")
endif()
file(RENAME ${OUTPUT}.new ${OUTPUT})
