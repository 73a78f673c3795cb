# The program generator: one Build > Compile's program of a 200-form project.
if(TARGET generator_test_support)
  qv_add_bench(generator_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/generator_bench.cpp LIBS generator_test_support)
endif()
