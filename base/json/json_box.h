#pragma once

// A JSON value behind a pointer, for types that keep a value they only carry (a page's variable,
// a manifest's unknown keys): their headers then need only the forward declaration, and the
// sources that read or write the value include base/json/json.h.

#include <memory>
#include <type_traits>
#include <utility>

#include "base/json/json_fwd.h"

namespace base {

class JsonBox {
 public:
  // Null.
  JsonBox();
  JsonBox(Json value);  // NOLINT: a box stands wherever its value does
  // Anything a Json is made from; instantiated only where the full header is included. `Made`
  // keeps the value's type a template's, so that clang asks for it only there too.
  template <typename Value, typename Made = Json>
    requires(!std::is_same_v<std::remove_cvref_t<Value>, JsonBox> &&
             !std::is_same_v<std::remove_cvref_t<Value>, Json>)
  JsonBox(Value&& value) : JsonBox(Made(std::forward<Value>(value))) {}  // NOLINT
  JsonBox(const JsonBox& other);
  JsonBox(JsonBox&& other) noexcept;
  JsonBox& operator=(const JsonBox& other);
  JsonBox& operator=(JsonBox&& other) noexcept;
  ~JsonBox();

  const Json& get() const { return *value_; }
  Json& get() { return *value_; }
  const Json& operator*() const { return *value_; }
  const Json* operator->() const { return value_.get(); }

  // By value, as the boxed values compare.
  friend bool operator==(const JsonBox& a, const JsonBox& b);

 private:
  // Never empty: a moved-from box holds null again.
  std::unique_ptr<Json> value_;
};

}  // namespace base
