# The fuzz targets without libFuzzer (g++ has none): each one is linked with the replay driver,
# which runs its seeds and then edited inputs for a few seconds, and is registered with CTest
# under the label "fuzz", so CI runs it with the other tests.
set(TOVIK_FUZZ_REPLAY_SECONDS 20 CACHE STRING "How long each fuzz replay test edits inputs")
include(${CMAKE_CURRENT_LIST_DIR}/formula_seeds.cmake)

function(tovik_fuzz_replay name)
  cmake_parse_arguments(FUZZ "" "DICTIONARY;LABEL" "LIBRARIES;CORPUS" ${ARGN})
  set(target tovik_${name}_fuzz_replay)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${name}_fuzzer.cpp ${CMAKE_CURRENT_LIST_DIR}/replay_driver.cpp)
  target_link_libraries(${target} PRIVATE ${FUZZ_LIBRARIES})
  add_test(NAME fuzz_${name}_replay
           COMMAND ${target} ${TOVIK_FUZZ_REPLAY_SECONDS} ${FUZZ_DICTIONARY} ${FUZZ_CORPUS}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(fuzz_${name}_replay PROPERTIES LABELS "fuzz;${FUZZ_LABEL}"
                       TIMEOUT ${TOVIK_FUZZ_REPLAY_SECONDS}0)
endfunction()

tovik_formula_seeds(${CMAKE_BINARY_DIR}/fuzz/corpus/formula)
tovik_fuzz_replay(formula LIBRARIES tovik_render LABEL render
                  DICTIONARY ${CMAKE_CURRENT_LIST_DIR}/formula.dict CORPUS ${CMAKE_BINARY_DIR}/fuzz/corpus/formula)
