#pragma once

#include <optional>
#include <type_traits>
#include <utility>

namespace tovik::render {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The gate from an optional attribute to a value parser: absent stays absent, a present
// value goes through `parse`. A parser that itself may give nothing is not wrapped twice.
template <class T, class F>
auto mapObject(const std::optional<T>& value, F&& parse) {
  using R = std::decay_t<std::invoke_result_t<F, const T&>>;
  if constexpr (IsOptional<R>::value) {
    if (!value) return R{};
    return R(std::forward<F>(parse)(*value));
  } else {
    if (!value) return std::optional<R>{};
    return std::optional<R>(std::forward<F>(parse)(*value));
  }
}

}  // namespace tovik::render
