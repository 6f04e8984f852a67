#pragma once

#include "language/values/tovik_value.h"

namespace tovik::render {

// A plain holder of one value. Passed as an argument of a `TovikMacrosBuilder`, it becomes a
// reactive variable of the expansion that later configurations write new values into.
class TovikVariable : public language::TovikObject {
 public:
  explicit TovikVariable(language::TovikValue value = {}) : value(std::move(value)) {}
  language::TovikValue value;
  std::string typeName() const override { return "TovikVariable"; }
};

}  // namespace tovik::render
