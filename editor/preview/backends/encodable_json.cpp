/*
 * Converts codec values to JSON and back by walking lists and maps recursively. The way back is
 * not an exact mirror: typed number lists return as plain lists, and 32-bit whole numbers as
 * 64-bit ones.
 */
#include "editor/preview/backends/encodable_json.h"

#include <string>
#include <variant>

#include "base/json/json.h"

namespace tovik::editor {
namespace {

template <class T>
base::Json encodableTypedList(const std::vector<T>& items) {
  base::Json list = base::Json::array();
  for (const T& item : items) list.push_back(item);
  return list;
}

}  // namespace

base::Json encodableMapToJson(const quillon::EncodableMap& map) {
  base::Json object = base::Json::object();
  for (const auto& [key, value] : map) {
    const std::string* text = key.get<std::string>();
    // A key that is the number 1 becomes "1", the same name as the text key "1". Assignment
    // replaces an earlier entry, so the last of such keys wins.
    object[text ? *text : encodableToJson(key).dump()] = encodableToJson(value);
  }
  return object;
}

base::Json encodableToJson(const quillon::EncodableValue& value) {
  return std::visit(
      [](const auto& v) -> base::Json {
        using T = std::decay_t<decltype(v)>;
        // The branches are chosen at compile time for each held type, so a type added to the codec
        // falls into the last one and must be convertible to base::Json there.
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, quillon::EncodableList>) {
          base::Json list = base::Json::array();
          for (const auto& item : v) list.push_back(encodableToJson(item));
          return list;
        } else if constexpr (std::is_same_v<T, quillon::EncodableMap>) {
          return encodableMapToJson(v);
        } else if constexpr (std::is_same_v<T, std::vector<uint8_t>> || std::is_same_v<T, std::vector<int32_t>> ||
                             std::is_same_v<T, std::vector<int64_t>> || std::is_same_v<T, std::vector<double>> ||
                             std::is_same_v<T, std::vector<float>>) {
          return encodableTypedList(v);
        } else {
          return base::Json(v);
        }
      },
      value.value);
}

quillon::EncodableValue jsonToEncodable(const base::Json& value) {
  switch (value.type()) {
    case base::Json::value_t::boolean: return value.get<bool>();
    // Signed and unsigned whole numbers both come out as int64_t, so a receiver has one integer
    // type to look for.
    case base::Json::value_t::number_integer: return value.get<int64_t>();
    case base::Json::value_t::number_unsigned: return static_cast<int64_t>(value.get<uint64_t>());
    case base::Json::value_t::number_float: return value.get<double>();
    case base::Json::value_t::string: return value.get<std::string>();
    case base::Json::value_t::array: {
      quillon::EncodableList list;
      for (const base::Json& item : value) list.push_back(jsonToEncodable(item));
      return list;
    }
    case base::Json::value_t::object: {
      quillon::EncodableMap map;
      for (const auto& [key, item] : value.items()) map.emplace_back(key, jsonToEncodable(item));
      return map;
    }
    // Null, and any other kind without a case above, becomes a default-made value.
    default: return {};
  }
}

}  // namespace tovik::editor
