#pragma once

#include <optional>

#include "render/values/tovik_value_parser.h"

namespace tovik::render {

// The gate from an optional object attribute to a state-dependent value of its parsed kind.
template <class F>
auto mapWidgetState(const std::optional<TovikValueObject>& object, F&& parse) {
  using T = std::decay_t<std::invoke_result_t<F, const TovikValueObject&>>;
  if (!object) return std::optional<TovikWidgetStateProperty<T>>();
  return std::optional<TovikWidgetStateProperty<T>>(TovikValueParser::resolveWidgetState<T>(*object, parse));
}

}  // namespace tovik::render
