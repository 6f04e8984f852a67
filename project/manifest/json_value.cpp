/*
 * Keeps a JSON value behind a shared pointer to const, so comparing copies can stop at the
 * pointers without a deep comparison.
 */
#include "project/manifest/json_value.h"

#include "base/json/json.h"

namespace tovik::project {

JsonValue::JsonValue() : value_(std::make_shared<const base::Json>()) {}

JsonValue::JsonValue(const base::Json& value) : value_(std::make_shared<const base::Json>(value)) {}

bool JsonValue::operator==(const JsonValue& other) const {
  return value_ == other.value_ || *value_ == *other.value_;
}

}  // namespace tovik::project
