#pragma once

// The tables every `Storage` element of the process shares, by scoped key: the declared
// defaults, the last value read or written, and the variables bound to the key.

#include <map>
#include <string>
#include <vector>

#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::render {

class TovikStorageInterface;

struct TovikStorageBindings {
  static TovikStorageBindings& instance();

  // Back to its declared default when one was declared for the plain key: the key leaves the
  // given storage and the session storage, and every bound variable shows the default.
  bool resetDeclaredKey(const std::string& key, TovikStorageInterface& storage);

  std::map<std::string, language::TovikValue> declaredDefaults;
  std::map<std::string, language::TovikValue> currentValues;
  std::map<std::string, std::vector<language::TovikSubscribeVariablePtr>> boundVariables;
};

}  // namespace tovik::render
