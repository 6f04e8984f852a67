/*
 * Walks an expression with visitors that keep their answer in a field, since an operand arrives
 * only as the variable it reads or as null.
 */
#include "web/reactive/subscript_visitors.h"

#include <algorithm>

#include "language/expression/tovik_expression_context.h"

namespace tovik::web {

VarResult SubscriptOf::subscript(VarResult target, VarResult) {
  if (target && std::find(variables_.begin(), variables_.end(), target) != variables_.end()) found = true;
  return nullptr;
}

bool SubscriptOf::in(const language::TovikExpressionContext& expression,
                     std::vector<language::TovikSubscribeVariablePtr> variables) {
  SubscriptOf visitor(std::move(variables));
  expression.acceptStatements(visitor);
  return visitor.found;
}

VarResult SubscriptByIndex::subscript(VarResult target, VarResult index) {
  // A computed index such as i + 1 arrives as null and can't match.
  if (index && index == index_ && target &&
      std::find(candidates_.begin(), candidates_.end(), target) != candidates_.end()) {
    match = target;
  }
  // Passing the target on lets m[r][c] match by c as well as by r.
  return target;
}

VarResult SubscriptByIndex::search(const language::TovikExpressionContext& expression) {
  match = nullptr;
  expression.acceptStatements(*this);
  return match;
}

}  // namespace tovik::web
