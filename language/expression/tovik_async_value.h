#pragma once

// An asynchronous result of a host function (such as a records write), as an expression value.

#include <string>

#include "base/async/future.h"
#include "language/values/tovik_value.h"

namespace tovik::language {

class TovikAsyncValue : public TovikObject {
 public:
  explicit TovikAsyncValue(base::Future<TovikValue> future) : future_(std::move(future)) {}

  const base::Future<TovikValue>& future() const { return future_; }

  std::string typeName() const override { return "Future"; }
  std::string toString() const override { return "Instance of 'Future'"; }

 private:
  base::Future<TovikValue> future_;
};

}  // namespace tovik::language
