# The terminal's factory supervisor password, Bluetooth PIN and WIFI key: build settings, so no
# source file holds them. They become a configured header for tervane_core (and its tests).
set(QV_FACTORY_SUPERVISOR_PASSWORD "00000" CACHE STRING "Factory supervisor password of the terminal (5 printable characters)")
set(QV_FACTORY_BT_PIN "0000" CACHE STRING "Factory Bluetooth PIN of the terminal (4 digits)")
set(QV_FACTORY_WIFI_KEY "0000000000" CACHE STRING "Factory WIFI key of the terminal (10 digits)")

if(NOT QV_FACTORY_SUPERVISOR_PASSWORD MATCHES "^[ -~][ -~][ -~][ -~][ -~]$")
  message(FATAL_ERROR "QV_FACTORY_SUPERVISOR_PASSWORD must be 5 printable characters")
endif()
if(QV_FACTORY_SUPERVISOR_PASSWORD MATCHES "[\"\\\\]")
  message(FATAL_ERROR "QV_FACTORY_SUPERVISOR_PASSWORD must not hold a quotation mark or backslash")
endif()
if(NOT QV_FACTORY_BT_PIN MATCHES "^[0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "QV_FACTORY_BT_PIN must be 4 digits")
endif()
if(NOT QV_FACTORY_WIFI_KEY MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "QV_FACTORY_WIFI_KEY must be 10 digits")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/factory_secrets.h.in
  ${CMAKE_CURRENT_BINARY_DIR}/generated/terminal/kernel/storage/factory_secrets.h @ONLY)
target_include_directories(tervane_core PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/generated)
