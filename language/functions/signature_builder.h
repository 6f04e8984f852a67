/*
 * Fills a function signature from one call, so that registration tables can state argument counts,
 * names, types and callback positions in a single line.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "language/expression/tovik_expression_function.h"

namespace tovik::language {

// The names, types and callback positions are moved in, and an unset maxArgs leaves the count
// without an upper limit.
inline TovikFnSignature makeSignature(int minArgs, std::optional<int> maxArgs, std::vector<std::string> names,
                                      std::vector<TovikArgType> types = {}, std::vector<int> callbacks = {},
                                      bool variadic = false) {
  TovikFnSignature s;
  s.minArgs = minArgs;
  s.maxArgs = maxArgs;
  s.argNames = std::move(names);
  s.argTypes = std::move(types);
  s.callbackPositions = std::move(callbacks);
  s.variadic = variadic;
  return s;
}

}  // namespace tovik::language
