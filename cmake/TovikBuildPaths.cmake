# tovik_build_paths(<target> NAME=VALUE...): gives the target's code each NAME as a C string of the
# build (a source folder, a program the tests start). The values, which name this checkout's
# absolute folders, live in one generated file of the target; the command lines and the other
# files stay the same in every clone, so the compiler cache serves them to the next clone.
# VALUE may hold generator expressions such as $<TARGET_FILE:...>. Call it in the folder that
# made the target, as often as needed.
function(tovik_build_paths target)
  get_property(pairs TARGET ${target} PROPERTY TOVIK_BUILD_PATH_PAIRS)
  if(NOT pairs)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL tovik_write_build_paths ${target})")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY TOVIK_BUILD_PATH_PAIRS ${ARGN})
endfunction()

function(tovik_write_build_paths target)
  get_property(pairs TARGET ${target} PROPERTY TOVIK_BUILD_PATH_PAIRS)
  set(declarations "// Written by the build: the paths this target's code names.\n#pragma once\n")
  set(definitions "#include \"${target}_build_paths.h\"\n")
  foreach(pair ${pairs})
    string(FIND "${pair}" "=" at)
    string(SUBSTRING "${pair}" 0 ${at} name)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${pair}" ${at} -1 value)
    string(APPEND declarations "extern const char tovik_build_path_${name}[];\n#define ${name} tovik_build_path_${name}\n")
    string(APPEND definitions "extern const char tovik_build_path_${name}[] = \"${value}\";\n")
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/tovik_build_paths)
  file(GENERATE OUTPUT ${dir}/${target}_build_paths.h CONTENT "${declarations}")
  file(GENERATE OUTPUT ${dir}/${target}_build_paths.cpp CONTENT "${definitions}")
  target_sources(${target} PRIVATE ${dir}/${target}_build_paths.cpp)
  target_include_directories(${target} PRIVATE ${dir})
  target_compile_options(${target} PRIVATE -include ${target}_build_paths.h)
endfunction()
