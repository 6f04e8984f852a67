#pragma once

// A record or data object whose every field is true, or every field false: a probe sample for
// a parameter that holds a map. It has no keys and ignores writes.

#include <string>

#include "language/expression/tovik_expression_scope.h"
#include "language/values/tovik_value.h"

namespace tovik::web {

enum class AnyMapAnswer { falseForAll, trueForAll };

class AnyMap : public language::TovikSubscriptTarget {
 public:
  explicit AnyMap(AnyMapAnswer answer) : answer_(answer == AnyMapAnswer::trueForAll) {}

  bool answer() const { return answer_; }

  std::string typeName() const override { return "Map"; }
  std::size_t positionalCount() const override { return 0; }
  language::TovikValue positionalAt(std::size_t) const override { return {}; }
  language::TovikValue namedValue(const std::string&) const override { return answer_; }

 private:
  bool answer_;
};

}  // namespace tovik::web
