# Build-speed settings: a faster linker when one is installed, the compiler cache shared by every
# checkout on the machine, and unity builds. None of it changes what the code does.

# mold, else lld: both link the large test binaries many times faster than GNU ld.
find_program(TOVIK_MOLD mold)
find_program(TOVIK_LLD ld.lld)
if(TOVIK_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(TOVIK_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# ccache keyed by paths relative to the source root and not by the working folder, so a second
# clone of the same commit (a CI run, a worktree) builds from what the first one compiled.
set(TOVIK_CCACHE_SIZE "24G" CACHE STRING "Room the compiler cache may use (two full builds fit)")
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(tovik_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_MAXSIZE=${TOVIK_CCACHE_SIZE} ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${tovik_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${tovik_launcher})
endif()

# What each kind of target is compiled for. Libraries and programs keep line tables (from the
# build type's flags) for backtraces; tests and benchmarks need none, and tests are compiled with
# less optimisation, which costs little at run time and a third of their compile time.
# Under the sanitizers tests keep line tables too, so a report names the test's own file and line.
function(tovik_test_flags target)
  if(TOVIK_ASAN)
    target_compile_options(${target} PRIVATE -O1)
  else()
    target_compile_options(${target} PRIVATE -O1 -g0)
  endif()
endfunction()
# The product screens, the chat and the agents' back ends spend their time waiting on the user, the
# network or an agent; their loops live in the render, text and editor libraries, which keep -O2.
# -O1 compiles their batches 10-15 % faster.
function(tovik_interface_flags target)
  target_compile_options(${target} PRIVATE -O1)
endfunction()
function(tovik_bench_flags target)
  target_compile_options(${target} PRIVATE -g0)
endfunction()

# tovik_unity(<target> <batch size>): compiles the target's files a batch at a time, so the
# standard, toolkit and gtest headers are parsed once a batch instead of once a file. Files of one
# batch share a translation unit, so file-local helpers (anonymous namespaces, static functions)
# must not share names across a folder: put shared helpers in a header, and a test file's helpers
# in a namespace named after the file. A source marked SKIP_UNITY_BUILD_INCLUSION is compiled alone;
# sources given a TOVIK_UNITY_GROUP are batched only with sources of the same group, for parts whose
# files share helper names with another part's.
# The batches are written here rather than by CMake's UNITY_BUILD, which includes each file by its
# absolute path: a batch that names its files relative to the source root is the same text in every
# clone, so the compiler cache can serve it.
# Precompiled headers were measured here and made every file slower (loading a 120 MB header
# costs more than parsing what it holds), so there are none.
# Batch sizes measured on the editor's files (processor seconds for the same 32 library files:
# 63 in batches of 8, 49 of 16, 39 of 32; for 36 test files: 119 in batches of 6, 106 of 12). At
# 64 and 24, with the grouped parts batched and the interface libraries at -O1, a cold build took
# 4,230 processor-s against 5,378 before: larger batches parse the shared headers fewer times, a
# 2-core machine still has batches enough to keep both cores busy, and a one-file rebuild costs
# about 60 s.
set(TOVIK_LIBRARY_BATCH 64)
set(TOVIK_TEST_BATCH 24)
function(tovik_unity target batch)
  if(TOVIK_UNITY)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    # Sources are final only once the folder's CMakeLists.txt has run to its end.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL tovik_write_unity_batches ${target} ${batch})")
  endif()
endfunction()

function(tovik_write_unity_batches target batch)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(kept "")
  set(groups "")
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated ${source} GENERATED)
    get_source_file_property(group ${source} TOVIK_UNITY_GROUP)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${path}" NORMALIZE inside)
    # Files the build writes (the build paths name this checkout's folders) stay out of the
    # batches, so a batch is the same text in every clone and the compiler cache can serve it.
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE written)
    if(source MATCHES "\\.(cpp|cc|cxx)$" AND inside AND NOT written AND NOT skip AND NOT generated)
      if(NOT group)
        set(group main)
      endif()
      if(NOT group IN_LIST groups)
        list(APPEND groups ${group})
        set(batched_${group} "")
      endif()
      list(APPEND batched_${group} ${path})
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(index 0)
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/tovik_unity)
  foreach(group ${groups})
    set(batched ${batched_${group}})
    list(LENGTH batched count)
    while(count GREATER 0)
      set(text "")
      set(taken 0)
      while(taken LESS batch AND count GREATER 0)
        list(POP_FRONT batched path)
        cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
        string(APPEND text "#include \"${relative}\"\n")
        math(EXPR taken "${taken} + 1")
        math(EXPR count "${count} - 1")
      endwhile()
      set(file ${unity_dir}/${target}_${index}.cxx)
      # Rewritten only when it changes, so a reconfigure rebuilds nothing.
      set(old "")
      if(EXISTS ${file})
        file(READ ${file} old)
      endif()
      if(NOT old STREQUAL text)
        file(WRITE ${file} "${text}")
      endif()
      list(APPEND kept ${file})
      math(EXPR index "${index} + 1")
    endwhile()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
