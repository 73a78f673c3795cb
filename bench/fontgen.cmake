# Font generation: a whole two-byte font from every GB2312 character.
if(TARGET glyfor_core)
  qv_add_bench(glyfor_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/fontgen_bench.cpp LIBS glyfor_core)
endif()
