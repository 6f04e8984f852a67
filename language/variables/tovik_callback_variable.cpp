/*
 * Runs a list of statements in order with the same arguments and returns the last result that was
 * produced. Dependency listeners are passed straight to the source expression, so no listener list
 * is kept here.
 */
#include "language/variables/tovik_callback_variable.h"

#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::language {

TovikCallbackVariable::TovikCallbackVariable(std::vector<std::string> argumentNames,
                                             std::vector<Statement> callbacks,
                                             std::shared_ptr<TovikListenable> expression)
    : id_(nextTovikVariableId()),
      argumentNames_(std::move(argumentNames)),
      callbacks_(std::move(callbacks)),
      expression_(std::move(expression)) {}

TovikValue TovikCallbackVariable::call(const TovikMapPtr& arguments) const {
  TovikValue result;
  for (const Statement& statement : callbacks_) {
    // An empty statement counts as one that yields none, so it overwrites an earlier result
    // instead of being skipped like a failing one.
    if (!statement) {
      result = TovikValue();
      continue;
    }
    try {
      // A throw comes before the assignment: if the first statement gives 1 and the second throws,
      // the result stays 1.
      result = statement(arguments);
    } catch (...) {
      // A failing statement is skipped; the next one still runs.
    }
  }
  return result;
}

void TovikCallbackVariable::addDependencyListener(const TovikListener& listener) {
  // Without an expression the listener is not registered anywhere.
  if (expression_) expression_->addListener(listener);
}

void TovikCallbackVariable::removeDependencyListener(const TovikListener& listener) {
  if (expression_) expression_->removeListener(listener);
}

std::string TovikCallbackVariable::toString() const {
  std::string count = std::to_string(callbacks_.size());
  if (argumentNames_.empty()) return "{callbacks.length: " + count + "}";
  std::string names = "[";
  for (std::size_t i = 0; i < argumentNames_.size(); ++i) {
    if (i) names += ", ";
    names += argumentNames_[i];
  }
  names += "]";
  return "{argumentNames: " + names + ", callbacks.length: " + count + "}";
}

}  // namespace tovik::language
