# The CCD decoders: decodes per second of each symbology on noisy scan lines.
if(TARGET tervane_harness)
  qv_add_bench(ccd_decode_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ccd_decode_bench.cpp LIBS tervane_harness)
endif()
