# The record database: key lookups on 100,000 records with and without the key index.
if(TARGET tervane_core)
  qv_add_bench(database_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/database_bench.cpp LIBS tervane_core)
endif()
