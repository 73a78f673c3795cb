# Runs a program on a terminal with the 2D imager fitted: it configures the reader and reads the
# setting and the engine type back; a wrong --engine value is refused.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/imager.bas
  "READER_CONFIG_START\r\nTemp1%=READER_SENDCMD_2D(7, 17, \"50\")\r\nREADER_CONFIG_END\r\n"
  "PRINT \"TIMEOUT=\" + STR$(ASC(READER_QUERY$(7,17)))\r\nPRINT \"TYPE=\" + STR$(GET_READER_TYPE)\r\n"
  "WHILE INKEY$ = \"\"\r\nWEND\r\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/imager.script
  "until User Menu\nkey ENT\nuntil Select Prog.\nkey ENT\nrow TIMEOUT=50\nrow TYPE=2\n")
execute_process(
  COMMAND ${RUN} --engine imager --program ${CMAKE_CURRENT_BINARY_DIR}/imager.bas
    --script ${CMAKE_CURRENT_BINARY_DIR}/imager.script --timeout-ms 60000 --screen text
  OUTPUT_VARIABLE screen ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 90)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tervane-run exited with ${status}:\n${errors}\n${screen}")
endif()
execute_process(COMMAND ${RUN} --engine laser RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 20)
if(status EQUAL 0 OR NOT errors MATCHES "--engine is ccd or imager")
  message(FATAL_ERROR "a wrong engine was not refused: ${status} ${errors}")
endif()
