/*
 * Fixed tables over the node kinds, which give each kind a printable name, a binding priority and,
 * for part of the operators, the matching binary operation. They keep no state, and a new kind has
 * to be considered in each of them. One more helper leads from a node to the tree of the nested
 * context it holds.
 */
#include "language/expression/expression_node.h"

#include "language/expression/expression_visitor.h"
#include "language/expression/tovik_expression_context.h"

namespace tovik::language {

// The compiler puts these names into its "cannot place ... after ..." errors, so changing one
// changes the message text. They are string literals: callers may keep the pointer and must not
// free it.
const char* exprNodeKindName(ExprNodeKind kind) {
  switch (kind) {
    case ExprNodeKind::value: return "_ValueNode";
    case ExprNodeKind::variable: return "_VariableNode";
    case ExprNodeKind::argument: return "_ArgumentNode";
    case ExprNodeKind::nestedExpression: return "_NestedExpressionNode";
    case ExprNodeKind::tempGroup: return "_TempGroupNode";
    case ExprNodeKind::group: return "_GroupNode";
    case ExprNodeKind::templateString: return "_TemplateStringNode";
    case ExprNodeKind::listLiteral: return "_ListLiteralNode";
    case ExprNodeKind::mapLiteral: return "_MapLiteralNode";
    case ExprNodeKind::functionCall: return "_FunctionCallNode";
    case ExprNodeKind::invoke: return "_InvokeNode";
    case ExprNodeKind::incrementValue: return "_IncrementValueNode";
    case ExprNodeKind::decrementValue: return "_DecrementValueNode";
    case ExprNodeKind::assignment: return "_AssignmentOperatorNode";
    case ExprNodeKind::conditional: return "_ConditionalOperatorNode";
    case ExprNodeKind::colonConditional: return "_ColonConditionalOperatorNode";
    case ExprNodeKind::nullCoalesce: return "_NullCoalesceOperatorNode";
    case ExprNodeKind::logicalOr: return "_LogicalOrOperatorNode";
    case ExprNodeKind::logicalAnd: return "_LogicalAndOperatorNode";
    case ExprNodeKind::equality: return "_EqualityOperatorNode";
    case ExprNodeKind::notEquality: return "_NotEqualityOperatorNode";
    case ExprNodeKind::lessThan: return "_LessThanOperatorNode";
    case ExprNodeKind::lessThanOrEqual: return "_LessThanOrEqualOperatorNode";
    case ExprNodeKind::greaterThan: return "_GreaterThanOperatorNode";
    case ExprNodeKind::greaterThanOrEqual: return "_GreaterThanOrEqualOperatorNode";
    case ExprNodeKind::add: return "_AddOperatorNode";
    case ExprNodeKind::sub: return "_SubOperatorNode";
    case ExprNodeKind::multiply: return "_MultiplyOperatorNode";
    case ExprNodeKind::divide: return "_DivideOperatorNode";
    case ExprNodeKind::intDivide: return "_IntDivideOperatorNode";
    case ExprNodeKind::remainder: return "_RemainderOperatorNode";
    case ExprNodeKind::bitwiseAnd: return "_BitwiseAndOperatorNode";
    case ExprNodeKind::bitwiseOr: return "_BitwiseOrOperatorNode";
    case ExprNodeKind::tilda: return "_TildaOperatorNode";
    case ExprNodeKind::notOperator: return "_NotOperatorNode";
    case ExprNodeKind::subscript: return "_SubscriptOperatorNode";
  }
  // Reached only by a value with no case above. As the switch has no default, a compiler can warn
  // when a new kind lacks a name.
  return "_AlgorithmNode";
}

// A higher number binds tighter: `a || b == c + d * e` groups as `a || (b == (c + (d * e)))`. Only
// the order of the numbers matters when priorities are compared.
int exprOperatorPriority(ExprNodeKind kind) {
  switch (kind) {
    case ExprNodeKind::assignment: return 0;
    case ExprNodeKind::conditional:
    case ExprNodeKind::colonConditional: return 1;
    case ExprNodeKind::nullCoalesce:
    case ExprNodeKind::logicalOr: return 2;
    case ExprNodeKind::logicalAnd: return 3;
    case ExprNodeKind::equality:
    case ExprNodeKind::notEquality:
    case ExprNodeKind::lessThan:
    case ExprNodeKind::lessThanOrEqual:
    case ExprNodeKind::greaterThan:
    case ExprNodeKind::greaterThanOrEqual: return 4;
    case ExprNodeKind::add:
    case ExprNodeKind::sub: return 5;
    case ExprNodeKind::subscript: return 7;
    // Covers multiplication and the divisions, but also the bitwise operators and `~`, so `a + b &
    // c` groups as `a + (b & c)`. A new operator lands on this level too unless it gets a case.
    default: return 6;
  }
}

// Writes `op` only when it returns true; on false the caller's variable keeps its old value, so
// the result must be checked before `op` is used.
bool exprBinaryOpOf(ExprNodeKind kind, ExprBinaryOp& op) {
  switch (kind) {
    case ExprNodeKind::add: op = ExprBinaryOp::add; return true;
    case ExprNodeKind::sub: op = ExprBinaryOp::sub; return true;
    case ExprNodeKind::multiply: op = ExprBinaryOp::mul; return true;
    case ExprNodeKind::divide: op = ExprBinaryOp::div; return true;
    case ExprNodeKind::intDivide: op = ExprBinaryOp::intDiv; return true;
    case ExprNodeKind::remainder: op = ExprBinaryOp::mod; return true;
    case ExprNodeKind::equality: op = ExprBinaryOp::eq; return true;
    case ExprNodeKind::notEquality: op = ExprBinaryOp::neq; return true;
    case ExprNodeKind::lessThan: op = ExprBinaryOp::lt; return true;
    case ExprNodeKind::lessThanOrEqual: op = ExprBinaryOp::lte; return true;
    case ExprNodeKind::greaterThan: op = ExprBinaryOp::gt; return true;
    case ExprNodeKind::greaterThanOrEqual: op = ExprBinaryOp::gte; return true;
    case ExprNodeKind::logicalAnd: op = ExprBinaryOp::logicalAnd; return true;
    case ExprNodeKind::logicalOr: op = ExprBinaryOp::logicalOr; return true;
    case ExprNodeKind::nullCoalesce: op = ExprBinaryOp::ifNull; return true;
    case ExprNodeKind::bitwiseAnd: op = ExprBinaryOp::bitAnd; return true;
    case ExprNodeKind::bitwiseOr: op = ExprBinaryOp::bitOr; return true;
    // Besides the operand kinds, this takes in assignment, both halves of a conditional, `~`, '!'
    // and the subscript, which have no binary operation here.
    default: return false;
  }
}

// Null when the node holds no context. In the compiler, resolve() sets one for a name that stands
// for another expression.
const ExprNode* nestedExpressionRoot(const ExprNode& node) {
  return node.context ? node.context->root() : nullptr;
}

}  // namespace tovik::language
