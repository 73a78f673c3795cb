# The FAT module: writing and reading a 1 MiB file on an in-memory drive.
if(TARGET tervane_fat)
  qv_add_bench(fat_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fat_bench.cpp LIBS tervane_fat)
endif()
