# Build-speed settings: a faster linker when one is installed, and precompiled headers for the
# heavy, stable headers nearly every file includes. None of it changes what the code does.

# mold, else lld: both link the large test binaries many times faster than GNU ld.
find_program(TOVIK_MOLD mold)
find_program(TOVIK_LLD ld.lld)
if(TOVIK_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(TOVIK_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Standard-library and third-party headers only: the project's own headers change too often to be
# worth precompiling, and leaving them out keeps every file's own includes honest.
set(TOVIK_PCH_STANDARD
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <functional> <map> <memory>
  <coroutine> <limits> <optional> <ostream> <set> <sstream> <stdexcept> <string> <string_view>
  <unordered_map> <unordered_set> <utility> <variant> <vector>)
set(TOVIK_PCH_JSON <nlohmann/json.hpp>)
set(TOVIK_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

# tovik_precompile(<target> [headers...]): the standard set plus the given headers.
function(tovik_precompile target)
  if(TOVIK_NO_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${TOVIK_PCH_STANDARD} ${ARGN})
endfunction()
