# The screen: printing through PRINT and drawing a menu, as the runtime publishes them to the device.
if(TARGET tervane_core AND TARGET mimbrel_device)
  qv_add_bench(screen_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/screen_bench.cpp LIBS tervane_core)
endif()
