# The interpreter: small BASIC programs (bench/basic/*.bas) run start to end, load included.
# bench/compare-yabasic runs the same programs here, under yabasic and under Lua 5.4 and prints the ratios.
if(TARGET tervane_core AND TARGET mimbrel_device)
  qv_add_bench(basic_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/basic_bench.cpp LIBS tervane_core)
endif()
