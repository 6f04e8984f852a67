/*
 * Builds, copies, moves and compares boxes through the values they point to, so two boxes never
 * share one Json.
 */
#include "base/json/json_box.h"

#include "base/json/json.h"

namespace base {

JsonBox::JsonBox() : value_(std::make_unique<Json>()) {}
JsonBox::JsonBox(Json value) : value_(std::make_unique<Json>(std::move(value))) {}
JsonBox::JsonBox(const JsonBox& other) : value_(std::make_unique<Json>(*other.value_)) {}
// Takes the value, not the pointer: the source keeps its own allocation, now null, and can still
// be dereferenced.
JsonBox::JsonBox(JsonBox&& other) noexcept : value_(std::make_unique<Json>(std::move(*other.value_))) {}
// Defaulted here because unique_ptr needs the complete Json to delete it.
JsonBox::~JsonBox() = default;

JsonBox& JsonBox::operator=(const JsonBox& other) {
  *value_ = *other.value_;
  return *this;
}

// Both boxes keep their allocations; only the value moves.
JsonBox& JsonBox::operator=(JsonBox&& other) noexcept {
  *value_ = std::move(*other.value_);
  return *this;
}

bool operator==(const JsonBox& a, const JsonBox& b) { return *a.value_ == *b.value_; }

}  // namespace base
