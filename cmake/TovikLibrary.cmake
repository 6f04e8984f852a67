# tovik_library(<folder> [DEPS <targets>...] [PKG <pkg-config modules>...] [PRIVATE_PKG <modules>...])
#
# PKG modules reach the folder's users too, for those whose headers the folder's own headers include;
# PRIVATE_PKG modules are linked for the users but their include folders stay inside the library.
#
# Every top-level folder is one static library named tovik_<folder>, built from
# all .cpp files below it except tests/. Its tests (tests/*.cpp) make one
# GoogleTest binary, registered with CTest under the folder's label.
function(tovik_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PKG;PRIVATE_PKG;LIBS" ${ARGN})
  set(target tovik_${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  if(NOT sources)
    # A folder whose first code has not landed yet still gives a target to link against.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${placeholder} "")
    set(sources ${placeholder})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  tovik_unity(${target} ${TOVIK_LIBRARY_BATCH})
  foreach(module ${ARG_PKG})
    string(MAKE_C_IDENTIFIER ${module} id)
    pkg_check_modules(PKG_${id} REQUIRED IMPORTED_TARGET ${module})
    target_link_libraries(${target} PUBLIC PkgConfig::PKG_${id})
  endforeach()
  foreach(module ${ARG_PRIVATE_PKG})
    string(MAKE_C_IDENTIFIER ${module} id)
    pkg_check_modules(PKG_${id} REQUIRED IMPORTED_TARGET ${module})
    target_link_libraries(${target} PRIVATE PkgConfig::PKG_${id})
  endforeach()

  tovik_tests(${folder} ${target})
endfunction()

# tovik_tests(<label> <libraries>...): the GoogleTest binary tovik_<label>_tests of the folder's
# tests/*.cpp, linked with the given libraries and registered with CTest under <label>.
function(tovik_tests label)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(test_sources)
    set(test_target tovik_${label}_tests)
    add_executable(${test_target} ${test_sources})
    target_link_libraries(${test_target} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    tovik_build_paths(${test_target}
      TOVIK_SOURCE_DIR=${PROJECT_SOURCE_DIR}
      TOVIK_TEST_DATA_DIR=${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
    tovik_test_flags(${test_target})
    tovik_unity(${test_target} ${TOVIK_TEST_BATCH})
    # Suites named *Child run only inside the child process their parent test starts; a folder
    # lists in TOVIK_TESTS_RUN_APART the suites it registers as entries of their own.
    set(not_discovered "*Child.*")
    if(TOVIK_TESTS_RUN_APART)
      string(APPEND not_discovered ":${TOVIK_TESTS_RUN_APART}")
    endif()
    # The texts that follow the preferred languages read in English whatever the machine speaks.
    gtest_discover_tests(${test_target}
      TEST_FILTER "-${not_discovered}"
      PROPERTIES LABELS ${label} ENVIRONMENT "LANGUAGE=;LC_ALL=;LC_MESSAGES=;LANG=C.UTF-8"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
