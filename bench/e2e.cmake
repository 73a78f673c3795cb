# The main road: one journey (compile, boot, run to its end) and the simulator's boot to the
# user menu.
if(TARGET e2e_journeys)
  qv_add_bench(journey_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/journey_bench.cpp LIBS e2e_journeys)
endif()
