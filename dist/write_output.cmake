# cmake -DPROGRAM=... -DARGUMENTS=... -DOUTPUT=... -P write_output.cmake:
# what PROGRAM prints, written to OUTPUT; a program that fails fails the
# build and leaves no OUTPUT behind.
execute_process(COMMAND ${PROGRAM} ${ARGUMENTS} OUTPUT_FILE ${OUTPUT}.part RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: ${result}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
