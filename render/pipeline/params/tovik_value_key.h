#pragma once

#include <string>

#include "language/values/tovik_value.h"
#include "quillon/foundation/key.h"

namespace tovik::render {

// A view key made from a document value: equal values (by the language's equality) give equal keys.
class TovikValueKey : public quillon::Key {
 public:
  explicit TovikValueKey(language::TovikValue value) : value_(std::move(value)) {}
  const language::TovikValue& value() const { return value_; }
  bool equals(const quillon::Key& other) const override;
  std::size_t hash() const override;
  std::string toString() const override;

 private:
  language::TovikValue value_;
};

}  // namespace tovik::render
