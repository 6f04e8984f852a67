#pragma once

#include <string>

#include "base/async/future.h"
#include "language/values/tovik_value.h"

namespace tovik::render {

// Key-value storage a host gives the renderer; values are texts, integers, reals and booleans.
class TovikStorageInterface {
 public:
  virtual ~TovikStorageInterface() = default;
  // None when the key is not stored.
  virtual base::Future<language::TovikValue> getValue(const std::string& key) = 0;
  // A none value removes the key.
  virtual base::Future<void> setValue(const std::string& key, const language::TovikValue& value) = 0;
};

}  // namespace tovik::render
