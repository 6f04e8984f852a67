#include "web/reactive/expr_literals.h"

#include <algorithm>

#include "language/expression/tovik_expression_context.h"

namespace tovik::web {

int ExprLiterals::literal(const language::TovikValue& value) {
  if (!value.isInt() && !value.isReal() && !value.isText() && !value.isBool()) return 0;
  if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
  return 0;
}

std::vector<language::TovikValue> ExprLiterals::of(const language::TovikExpressionContext& expression) {
  ExprLiterals visitor;
  expression.acceptStatements(visitor);
  return visitor.values;
}

}  // namespace tovik::web
