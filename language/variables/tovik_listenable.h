#pragma once

// What views and expressions subscribe to. A listener is held by pointer so that adding the
// same listener twice, or removing it, can compare identities (std::function cannot).

#include <functional>
#include <memory>

#include "language/values/tovik_value.h"

namespace tovik::language {

using TovikListener = std::shared_ptr<const std::function<void()>>;

inline TovikListener makeTovikListener(std::function<void()> function) {
  return std::make_shared<const std::function<void()>>(std::move(function));
}

// A host object, so an expression or a variable carries one table pointer for both.
class TovikListenable : public TovikObject {
 public:
  virtual void addListener(const TovikListener& listener) = 0;
  virtual void removeListener(const TovikListener& listener) = 0;
  // Whether the value can change; only reactive values are wrapped and subscribed.
  virtual bool isReactive() const = 0;
};

}  // namespace tovik::language
