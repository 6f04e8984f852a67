#pragma once

#include <memory>
#include <string>

#include "language/values/tovik_value.h"
#include "language/variables/tovik_listenable.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::render {

// The value-notifier view of a variable, for two-way bound controls. Writing goes to a plain
// variable only: a member variable views a path inside another value and is read-only here.
class TovikValueNotifier {
 public:
  // `typeName` names the value type in the text form.
  explicit TovikValueNotifier(language::TovikSubscribeVariablePtr variable, std::string typeName = "dynamic")
      : variable_(std::move(variable)), typeName_(std::move(typeName)) {}

  const language::TovikSubscribeVariablePtr& variable() const { return variable_; }
  language::TovikValue value() const;
  void setValue(const language::TovikValue& value);
  void addListener(const language::TovikListener& listener);
  void removeListener(const language::TovikListener& listener);
  // "<ValueNotifier:<type>:<value>>".
  std::string toString() const;

 private:
  bool isMemberView() const;
  language::TovikSubscribeVariablePtr variable_;
  std::string typeName_;
};

using TovikValueNotifierPtr = std::shared_ptr<TovikValueNotifier>;

}  // namespace tovik::render
