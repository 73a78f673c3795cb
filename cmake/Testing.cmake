# qv_add_test(<name> LABEL <label> SOURCES <files...> LIBS <targets...> [ENV <VAR=value...>]
#             [PROPERTIES <property value...>])
# One GoogleTest program, its cases discovered into CTest under one subsystem label; PROPERTIES
# are further CTest properties of every case (e.g. RESOURCE_LOCK for a shared window).
set(QV_TEST_LABELS project generator build dialogs fontgen devicewindow kernel basic scan menus e2e)

# The tests' own runtime folder (window sockets): a simulator the user has open, or the tests
# of another build tree running at the same time, never meet this tree's test windows.
set(QV_TEST_RUNTIME_DIR ${PROJECT_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${QV_TEST_RUNTIME_DIR})
file(CHMOD ${QV_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(qv_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;ENV;PROPERTIES" ${ARGN})
  if(NOT T_LABEL IN_LIST QV_TEST_LABELS)
    message(FATAL_ERROR "qv_add_test(${name}): unknown label '${T_LABEL}'")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The environment goes in through `cmake -E env` as the test's launcher: a list-valued
  # ENVIRONMENT property would be split apart by gtest_discover_tests.
  set(launcher ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${QV_TEST_RUNTIME_DIR} ${T_ENV})
  if(SANITIZE STREQUAL "thread")
    list(APPEND launcher TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan-suppressions.txt)
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
  gtest_discover_tests(${name} PROPERTIES LABELS ${T_LABEL} ${T_PROPERTIES} DISCOVERY_TIMEOUT 60)
endfunction()
