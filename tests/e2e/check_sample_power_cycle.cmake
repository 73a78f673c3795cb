# The sample as tervane-run plays it, then a power cycle: the Stock file the sample wrote is still
# on C: afterwards, read back from a dump of the drive with mtools.
set(work ${CMAKE_CURRENT_BINARY_DIR}/sample_power_cycle)
set(documents ${work}/documents)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${documents}/Bramblex/Project ${work}/out)
set(ENV{QV_DOCUMENTS_DIR} ${documents})

execute_process(COMMAND ${MAKE_SAMPLE} --companions RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "bramblex-make-sample --companions exited with ${status}:\n${out}")
endif()
file(COPY ${SOURCE_DIR}/samples/STOCK.dvp DESTINATION ${documents}/Bramblex/Project)
execute_process(COMMAND ${COMPILE} ${documents}/Bramblex/Project/STOCK.dvp ${work}/out
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "bramblex-compile exited with ${status}:\n${out}")
endif()

file(READ ${SOURCE_DIR}/tests/e2e/journeys/sample.txt journey)
file(WRITE ${work}/script "${journey}power\nuntil User Menu\n")
execute_process(
  COMMAND ${RUN} --program ${work}/out/STOCK.bas --script ${work}/script --dump-volume C=${work}/c.img
    --timeout-ms 90000 --screen text
  OUTPUT_VARIABLE screen ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tervane-run exited with ${status}:\n${errors}\n${screen}")
endif()

execute_process(COMMAND mcopy -n -o -i ${work}/c.img ::STOCK/STOCK.TXT ${work}/STOCK.TXT
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "no Stock file on C: after the power cycle: ${errors}")
endif()
# "4006381333931", the quantity "12" in six places, CR LF: compared as bytes.
file(READ ${work}/STOCK.TXT stock HEX)
string(HEX "400638133393112    " record)
if(NOT stock STREQUAL "${record}0d0a")
  message(FATAL_ERROR "the Stock file holds the bytes ${stock}")
endif()
file(REMOVE_RECURSE ${work})
