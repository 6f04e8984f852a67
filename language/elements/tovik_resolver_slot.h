#pragma once

// Where an element keeps its own last resort of variable lookup. Only a document root ever
// has one, so the slot is a single pointer on every other element.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "language/values/tovik_value.h"

namespace tovik::language {

// The last resort of variable lookup: a name to a value (none when unknown).
using TovikResolver = std::function<TovikValue(const std::string& name)>;

class TovikResolverSlot {
 public:
  TovikResolverSlot() = default;
  TovikResolverSlot(const TovikResolverSlot& other) { *this = other; }
  TovikResolverSlot& operator=(const TovikResolverSlot& other) {
    if (this != &other)
      resolver_ = other.resolver_ ? std::make_unique<TovikResolver>(*other.resolver_) : nullptr;
    return *this;
  }
  TovikResolverSlot(TovikResolverSlot&&) noexcept = default;
  TovikResolverSlot& operator=(TovikResolverSlot&&) noexcept = default;

  TovikResolverSlot& operator=(std::nullptr_t) {
    resolver_.reset();
    return *this;
  }
  template <class F>
  requires(std::is_constructible_v<TovikResolver, F> && !std::is_same_v<std::decay_t<F>, TovikResolverSlot> &&
           !std::is_same_v<std::decay_t<F>, std::nullptr_t>) TovikResolverSlot&
  operator=(F&& resolver) {
    TovikResolver function(std::forward<F>(resolver));
    resolver_ = function ? std::make_unique<TovikResolver>(std::move(function)) : nullptr;
    return *this;
  }

  explicit operator bool() const { return resolver_ != nullptr; }
  TovikValue operator()(const std::string& name) const { return (*resolver_)(name); }

 private:
  std::unique_ptr<TovikResolver> resolver_;
};

}  // namespace tovik::language
