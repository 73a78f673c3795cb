# The program generator: one Build > Compile's program of a 200-form project, and the tool that
# writes that project to a file for timing bramblex-compile as a whole process.
if(TARGET generator_test_support)
  add_library(bench_project STATIC ${CMAKE_CURRENT_SOURCE_DIR}/bench_project.cpp)
  target_link_libraries(bench_project PUBLIC generator_test_support)
  qv_add_bench(generator_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/generator_bench.cpp LIBS bench_project)
  add_executable(make-bench-project ${CMAKE_CURRENT_SOURCE_DIR}/make_bench_project.cpp)
  target_link_libraries(make-bench-project PRIVATE bench_project)
endif()
