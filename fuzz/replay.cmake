# The fuzz targets without libFuzzer (g++ has none): each one is linked with the replay driver,
# which runs every input of its corpora and then a fixed number of edited inputs, and is
# registered with CTest under the label "fuzz", so `make test` replays them with the other tests.
# The number is the same on every machine, so the verdict is too; each target's is chosen so
# that a 2-core machine edits for about 20 seconds (`make fuzz` searches for as long as it is
# given). fuzz/corpus/<target>/ holds the target's seeds and every input a fuzzer found;
# fuzz/slow/<target>/ the found inputs that take seconds each, run once and neither edited here
# nor searched from by `make fuzz`.
include(${CMAKE_CURRENT_LIST_DIR}/formula_seeds.cmake)

function(tovik_fuzz_replay name)
  cmake_parse_arguments(FUZZ "" "DICTIONARY;LABEL;INPUTS" "LIBRARIES;CORPUS;ONCE" ${ARGN})
  set(target tovik_${name}_fuzz_replay)
  if(NOT FUZZ_DICTIONARY)
    set(FUZZ_DICTIONARY -)
  endif()
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${name}_fuzzer.cpp ${CMAKE_CURRENT_LIST_DIR}/replay_driver.cpp)
  target_link_libraries(${target} PRIVATE ${FUZZ_LIBRARIES})
  # Each test writes its last input into a folder of its own.
  set(work ${CMAKE_BINARY_DIR}/fuzz/replay/${name})
  file(MAKE_DIRECTORY ${work})
  set(once)
  if(FUZZ_ONCE)
    set(once --once ${FUZZ_ONCE})
  endif()
  add_test(NAME fuzz_${name}_replay
           COMMAND ${target} ${FUZZ_INPUTS} ${FUZZ_DICTIONARY} ${FUZZ_CORPUS} ${once}
           WORKING_DIRECTORY ${work})
  set_tests_properties(fuzz_${name}_replay PROPERTIES LABELS "fuzz;${FUZZ_LABEL}" TIMEOUT 400)
endfunction()

set(corpus ${CMAKE_CURRENT_LIST_DIR}/corpus)
set(slow ${CMAKE_CURRENT_LIST_DIR}/slow)
tovik_fuzz_replay(parser INPUTS 30000 LIBRARIES tovik_language LABEL language
                  DICTIONARY ${CMAKE_CURRENT_LIST_DIR}/parser.dict
                  CORPUS ${corpus}/parser ${PROJECT_SOURCE_DIR}/language/tests/data/fuzz ONCE ${slow}/parser)
tovik_fuzz_replay(expression INPUTS 30000 LIBRARIES tovik_language LABEL language CORPUS ${corpus}/expression)
tovik_fuzz_replay(analyzer INPUTS 30000 LIBRARIES tovik_analysis LABEL analysis
                  DICTIONARY ${CMAKE_CURRENT_LIST_DIR}/analyzer.dict CORPUS ${corpus}/analyzer ${corpus}/parser
                  ONCE ${slow}/parser)
tovik_fuzz_replay(format INPUTS 25000 LIBRARIES tovik_analysis LABEL analysis
                  DICTIONARY ${CMAKE_CURRENT_LIST_DIR}/parser.dict CORPUS ${corpus}/format ${corpus}/parser
                  ONCE ${slow}/parser ${slow}/format)
tovik_fuzz_replay(bridge INPUTS 30000 LIBRARIES tovik_guesthost_core LABEL native CORPUS ${corpus}/bridge)
tovik_formula_seeds(${CMAKE_BINARY_DIR}/fuzz/corpus/formula)
tovik_fuzz_replay(formula INPUTS 600 LIBRARIES tovik_render LABEL render DICTIONARY ${CMAKE_CURRENT_LIST_DIR}/formula.dict
                  CORPUS ${corpus}/formula ${CMAKE_BINARY_DIR}/fuzz/corpus/formula)
tovik_fuzz_replay(chat_markdown INPUTS 1400 LIBRARIES tovik_agent_chat LABEL agent_chat
                  DICTIONARY ${CMAKE_CURRENT_LIST_DIR}/chat_markdown.dict CORPUS ${corpus}/chat_markdown)
