#pragma once

// A reactive variable: one shared value with listeners that run synchronously on change.

#include <cstdint>
#include <string>
#include <vector>

#include "language/values/tovik_value.h"
#include "language/variables/tovik_listenable.h"

namespace tovik::language {

// The process-wide sequence that numbers variables of every kind.
std::int64_t nextTovikVariableId();

class TovikSubscribeVariable : public TovikListenable {
 public:
  TovikSubscribeVariable();
  explicit TovikSubscribeVariable(TovikValue value);

  // Every variable of any kind takes the next number of one process-wide sequence.
  std::int64_t id() const { return id_; }

  virtual TovikValue value() const { return value_; }
  // Stores and notifies unless the new value equals the current one (language equality:
  // 1 == 1.0, lists and maps by identity).
  void setValue(TovikValue value);
  void setValueWithoutNotify(TovikValue value);
  void notifyListeners();

  void addListener(const TovikListener& listener) override;
  void removeListener(const TovikListener& listener) override;
  bool isReactive() const override { return true; }

  const std::vector<TovikListener>& listeners() const { return listeners_; }

  std::string typeName() const override { return "TovikSubscribeVariable"; }
  // "<" value type ":" value ">".
  std::string toString() const override;

 private:
  std::int64_t id_;
  std::vector<TovikListener> listeners_;
  TovikValue value_;
};

using TovikSubscribeVariablePtr = std::shared_ptr<TovikSubscribeVariable>;

}  // namespace tovik::language
