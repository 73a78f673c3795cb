# Fails when a designer folder includes a header of a layer above it
# (cmake -DSOURCE_DIR=<repository> -P check_layer_includes.cmake).
# Each rule: a folder, then the include paths it must not use.
set(rules
  "designer/project=designer/(generator|commands)/"
  "designer/generator=designer/commands/")
set(offences "")
foreach(rule IN LISTS rules)
  string(REPLACE "=" ";" rule "${rule}")
  list(GET rule 0 folder)
  list(GET rule 1 above)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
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
