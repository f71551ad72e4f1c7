# Runs zorvi-builtin-block on texts that do not fit and checks that it fails as it should:
# exit code 1, the expected message, no output file.
# cmake -DTOOL=... -DLINK=... -DFOOTER=... -DOUTPUT=... -DEXPECTED=regex -P run_builtin_block_tool.cmake
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${TOOL} ${LINK} ${FOOTER} ${OUTPUT}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${result}")
endif()
if(NOT errors MATCHES "${EXPECTED}")
  message(FATAL_ERROR "expected a message matching '${EXPECTED}', got: ${errors}")
endif()
if(EXISTS ${OUTPUT})
  message(FATAL_ERROR "${OUTPUT} was written although the texts do not fit")
endif()
