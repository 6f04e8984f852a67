# tovik_build_paths(<target> NAME=VALUE...): gives the target's code each NAME as a C string of the
# build (a source folder, a program the tests start). The values live in one generated file of the
# target, written relative to the folder of the target's program and made whole again when the
# program first asks: the file is then the same in every clone, so the compiler cache serves it and
# every other file to the next clone. VALUE may hold generator expressions such as
# $<TARGET_FILE:...>. Call it in the folder that made the target, as often as needed.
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
  string(APPEND declarations "namespace tovik_build_paths { const char* resolved(const char* relative); }\n")
  set(definitions "#include \"${target}_build_paths.h\"\n#include <unistd.h>\n#include <filesystem>\n#include <map>\n#include <mutex>\n#include <string>\n")
  string(APPEND definitions "namespace tovik_build_paths {\n"
    "// The program's own folder, as the kernel names it, with the relative path after it.\n"
    "const char* resolved(const char* relative) {\n"
    "  static std::mutex guard;\n"
    "  static std::map<std::string, std::string> known;\n"
    "  const std::lock_guard<std::mutex> held(guard);\n"
    "  auto found = known.find(relative);\n"
    "  if (found != known.end()) return found->second.c_str();\n"
    "  char program[4096];\n"
    "  const ssize_t length = ::readlink(\"/proc/self/exe\", program, sizeof(program) - 1);\n"
    "  const std::filesystem::path folder = std::filesystem::path(std::string(program, length > 0 ? std::size_t(length) : 0)).parent_path();\n"
    "  const std::string whole = (folder / relative).lexically_normal().string();\n"
    "  const std::string trimmed = whole.size() > 1 && whole.back() == '/' ? whole.substr(0, whole.size() - 1) : whole;\n"
    "  return known.emplace(relative, trimmed).first->second.c_str();\n"
    "}\n"
    "}  // namespace tovik_build_paths\n")
  foreach(pair ${pairs})
    string(FIND "${pair}" "=" at)
    string(SUBSTRING "${pair}" 0 ${at} name)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${pair}" ${at} -1 value)
    string(APPEND declarations "#define ${name} ::tovik_build_paths::resolved(::tovik_build_path_${name})\n"
                               "extern const char tovik_build_path_${name}[];\n")
    string(APPEND definitions "extern const char tovik_build_path_${name}[] = \"$<PATH:RELATIVE_PATH,${value},$<TARGET_FILE_DIR:${target}>>\";\n")
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/tovik_build_paths)
  file(GENERATE OUTPUT ${dir}/${target}_build_paths.h CONTENT "${declarations}")
  file(GENERATE OUTPUT ${dir}/${target}_build_paths.cpp CONTENT "${definitions}")
  target_sources(${target} PRIVATE ${dir}/${target}_build_paths.cpp)
  target_include_directories(${target} PRIVATE ${dir})
  target_compile_options(${target} PRIVATE -include ${target}_build_paths.h)
endfunction()
