#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace quillon {

struct EncodableValue;
using EncodableList = std::vector<EncodableValue>;
// Entries in insertion order, as the other side's maps keep them.
using EncodableMap = std::vector<std::pair<EncodableValue, EncodableValue>>;

// A value the standard message codec can carry.
struct EncodableValue {
  using Variant = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, std::vector<uint8_t>,
                               std::vector<int32_t>, std::vector<int64_t>, std::vector<double>, EncodableList,
                               EncodableMap, std::vector<float>>;
  Variant value;

  EncodableValue() = default;
  template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, EncodableValue>)
  EncodableValue(T v) : value(std::move(v)) {}
  EncodableValue(const char* s) : value(std::string(s)) {}
  EncodableValue(int v) : value(int32_t(v)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(value); }
  template <typename T>
  const T* get() const { return std::get_if<T>(&value); }
  // Looks a key up in a map value; null when absent or not a map.
  const EncodableValue* find(const EncodableValue& key) const;
  bool operator==(const EncodableValue& other) const;
};

}  // namespace quillon
