# The built-in fonts of the terminal: rendered at build time by make_builtin_fonts (FreeType
# through glyfor_core) into a generated source file of tervane_core.
add_executable(make_builtin_fonts ${CMAKE_CURRENT_LIST_DIR}/make_builtin_fonts.cpp)
target_link_libraries(make_builtin_fonts PRIVATE glyfor_core)

set(QV_FONT_LISTS ${PROJECT_SOURCE_DIR}/terminal/kernel/display/fonts)
set(QV_FONT_WORK ${CMAKE_CURRENT_BINARY_DIR}/generated/fontwork)
set(QV_FONT_OUT ${CMAKE_CURRENT_BINARY_DIR}/generated/builtin_fonts_data.cpp)
add_custom_command(
  OUTPUT ${QV_FONT_OUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_FONT_WORK}
  # fontconfig keeps caches for the process's life; a sanitised build must not fail on them.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:make_builtin_fonts> ${QV_FONT_LISTS}/cjk_chars_tc.txt ${QV_FONT_LISTS}/cjk_chars_sc.txt
          ${QV_FONT_WORK} ${QV_FONT_OUT}
  DEPENDS make_builtin_fonts ${QV_FONT_LISTS}/cjk_chars_tc.txt ${QV_FONT_LISTS}/cjk_chars_sc.txt
  COMMENT "Rendering the terminal's built-in fonts"
  VERBATIM)
# A library of its own, so that a test reading the screen of the loaded runtime has the same glyphs.
add_library(tervane_builtin_fonts STATIC ${QV_FONT_OUT})
target_include_directories(tervane_builtin_fonts PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tervane_builtin_fonts PUBLIC platform_core)
target_link_libraries(tervane_core PUBLIC tervane_builtin_fonts)
