#pragma once

// Argument values supplied to an expression from outside, such as a repeat's index and count.

#include <memory>
#include <string>

#include "language/values/tovik_value.h"

namespace tovik::language {

class TovikArgumentScope {
 public:
  TovikArgumentScope() = default;
  TovikArgumentScope(std::shared_ptr<TovikArgumentScope> parent, TovikMapPtr values)
      : parent(std::move(parent)), values(std::move(values)) {}

  // The value under the name here or in a parent scope, or none.
  TovikValue read(const std::string& name) const {
    TovikValue key(name);
    for (const TovikArgumentScope* scope = this; scope; scope = scope->parent.get()) {
      if (scope->values) {
        if (const TovikValue* found = scope->values->find(key)) return *found;
      }
    }
    return {};
  }

  std::shared_ptr<TovikArgumentScope> parent;
  TovikMapPtr values;
};

}  // namespace tovik::language
