#pragma once

// Host functions that expressions can call.

#include <functional>
#include <string>
#include <vector>

#include "language/values/tovik_value.h"

namespace tovik::language {

// A host function taking positional values and named values (the host interfaces' members such
// as `records.add`). A failure propagates into the evaluation that called it.
class TovikInvocable : public TovikObject {
 public:
  using Function = std::function<TovikValue(const std::vector<TovikValue>& positional,
                                            const TovikMapPtr& named)>;
  explicit TovikInvocable(Function fn) : fn_(std::move(fn)) {}

  TovikValue invoke(const std::vector<TovikValue>& positional, const TovikMapPtr& named) const {
    return fn_(positional, named);
  }

  std::string typeName() const override { return "TovikInvocable"; }

 private:
  Function fn_;
};

// A plain host function: positional values only; a failure gives none.
class TovikHostFunction : public TovikObject {
 public:
  using Function = std::function<TovikValue(const std::vector<TovikValue>& positional)>;
  explicit TovikHostFunction(Function fn) : fn_(std::move(fn)) {}

  TovikValue call(const std::vector<TovikValue>& positional) const { return fn_(positional); }

  std::string typeName() const override { return "Function"; }

 private:
  Function fn_;
};

}  // namespace tovik::language
