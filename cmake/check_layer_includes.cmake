# Fails when a folder includes a header of a layer above it, or one that would close an include
# circle (cmake -DSOURCE_DIR=<repository> -P check_layer_includes.cmake).
# Each rule: a folder, the include paths it must not use, and the files of the folder the rule
# leaves out (a regular expression on the path below the folder, or NONE).
set(rules
  "designer/project=designer/(generator|commands)/=NONE"
  "designer/generator=designer/commands/=NONE"
  # Sub-dialogs edit the Form Setup dialog's working copy; only the dialog itself, its panels, the
  # editor registration and the dialog's own tests see the dialog.
  "designer/dialogs=([^\">]*/)?form_setup_dlg\\.h=^(form_setup_(dlg|advance|panels)\\.(h|cpp)|register_editors\\.cpp|tests/.*)$"
  # The program runner sits above the menus and the interpreter, which the menus do not include.
  "terminal/menus=terminal/(basic|boot)/=NONE"
  "terminal/basic=terminal/boot/=^tests/")
set(offences "")
foreach(rule IN LISTS rules)
  string(REPLACE "=" ";" rule "${rule}")
  list(GET rule 0 folder)
  list(GET rule 1 above)
  list(GET rule 2 except)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH inFolder "${SOURCE_DIR}/${folder}" "${file}")
    if(NOT except STREQUAL "NONE" AND inFolder MATCHES "${except}")
      continue()
    endif()
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${above}")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
      string(APPEND offences "  ${name}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "Includes of a layer above:\n${offences}")
endif()
