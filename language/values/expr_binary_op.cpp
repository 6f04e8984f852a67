/*
 * Turns a binary operation into its printable name by indexing a table with the enum value.
 */
#include "language/values/expr_binary_op.h"

namespace tovik::language {

const char* exprBinaryOpName(ExprBinaryOp op) {
  // Must follow the enum's order; "and" and "or" name logicalAnd and logicalOr.
  static const char* const kNames[kExprBinaryOpCount] = {
      "add", "sub", "mul", "div", "intDiv", "mod", "eq", "neq", "lt",
      "lte", "gt",  "gte", "and", "or",     "ifNull", "bitAnd", "bitOr"};
  return kNames[static_cast<int>(op)];
}

std::string toString(ExprBinaryOp op) { return std::string("ExprBinaryOp.") + exprBinaryOpName(op); }

}  // namespace tovik::language
