#pragma once

#include <memory>

#include "base/json/json_fwd.h"

namespace tovik::project {

// Any JSON value kept as read (free per-build settings). Copies share the value.
class JsonValue {
 public:
  JsonValue();
  explicit JsonValue(const base::Json& value);

  const base::Json& json() const { return *value_; }

  // Compares the values, not their addresses.
  bool operator==(const JsonValue& other) const;

 private:
  std::shared_ptr<const base::Json> value_;
};

}  // namespace tovik::project
