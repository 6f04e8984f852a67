#pragma once

// Reading a parameter through the builder's own table: the default comes from the table, so
// what the analyzer documents is what the builder does.

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

namespace detail {

template <class Plain>
std::optional<Plain> tovikParseTableDefault(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  if constexpr (std::is_same_v<Plain, std::string>) {
    return *text;
  } else if constexpr (std::is_same_v<Plain, bool>) {
    return *text == "true";
  } else if constexpr (std::is_floating_point_v<Plain>) {
    return static_cast<Plain>(std::strtod(text->c_str(), nullptr));
  } else if constexpr (std::is_integral_v<Plain>) {
    return static_cast<Plain>(std::strtoll(text->c_str(), nullptr, 10));
  } else {
    return std::nullopt;
  }
}

inline const TovikParamSpec& tovikTableSpec(const TovikParamTable& table, const language::TovikParamKey& key) {
  const TovikParamSpec* spec =
      key.isIndex() ? table.findPositional(static_cast<int>(key.index())) : table.find(key.text());
  // A builder reading a parameter its table does not declare is a programming error, caught by
  // the builder's tests rather than hidden from the analyzer.
  if (!spec) throw std::logic_error("parameter is not in the builder's table");
  return *spec;
}

}  // namespace detail

// The parameter read as T with the table's default (T optional: none when the table has none).
template <class T>
T tovikTableGet(const TovikParams& params, const TovikParamTable& table, const language::TovikParamKey& key) {
  using Plain = typename detail::TovikOptionalTraits<T>::Plain;
  const TovikParamSpec& spec = detail::tovikTableSpec(table, key);
  return params.get<T>(key, detail::tovikParseTableDefault<Plain>(spec.defaultValue));
}

}  // namespace tovik::render
