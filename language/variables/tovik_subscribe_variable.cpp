#include "language/variables/tovik_subscribe_variable.h"

#include <algorithm>
#include <atomic>

namespace tovik::language {

std::int64_t nextTovikVariableId() {
  // Documents are read on several threads at once, and each may make variables.
  static std::atomic<std::int64_t> sequence{0};
  return sequence.fetch_add(1, std::memory_order_relaxed) + 1;
}

TovikSubscribeVariable::TovikSubscribeVariable() : id_(nextTovikVariableId()) {}

TovikSubscribeVariable::TovikSubscribeVariable(TovikValue value)
    : id_(nextTovikVariableId()), value_(std::move(value)) {}

void TovikSubscribeVariable::setValue(TovikValue value) {
  if (value_ == value) return;
  value_ = std::move(value);
  notifyListeners();
}

void TovikSubscribeVariable::setValueWithoutNotify(TovikValue value) {
  if (value_ == value) return;
  value_ = std::move(value);
}

void TovikSubscribeVariable::notifyListeners() {
  // The length is read anew each step: listeners added during the walk run too. A failing
  // listener ends this walk; the value is already stored.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    TovikListener listener = listeners_[i];
    if (!listener || !*listener) continue;
    try {
      (*listener)();
    } catch (...) {
      return;
    }
  }
}

void TovikSubscribeVariable::addListener(const TovikListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
}

void TovikSubscribeVariable::removeListener(const TovikListener& listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

std::string TovikSubscribeVariable::toString() const {
  TovikValue current = value();
  return "<" + tovikTypeName(current) + ":" + tovikTextForm(current) + ">";
}

}  // namespace tovik::language
