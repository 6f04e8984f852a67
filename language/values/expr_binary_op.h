#pragma once

#include <string>

namespace tovik::language {

// The binary operations shared by the evaluator and the web page compiler, in their fixed order.
enum class ExprBinaryOp {
  add,
  sub,
  mul,
  div,
  intDiv,
  mod,
  eq,
  neq,
  lt,
  lte,
  gt,
  gte,
  logicalAnd,
  logicalOr,
  ifNull,
  bitAnd,
  bitOr,
};

inline constexpr int kExprBinaryOpCount = 17;

// The member name ("add", …, "and", "or", …).
const char* exprBinaryOpName(ExprBinaryOp op);
// "ExprBinaryOp." followed by the member name.
std::string toString(ExprBinaryOp op);

}  // namespace tovik::language
