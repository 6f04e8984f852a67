#pragma once

// The nodes of a compiled expression. Nodes live in an arena owned by their context and point
// at each other with plain pointers; a tree never changes after grouping.

#include <forward_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "language/values/expr_binary_op.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::language {

class TovikExpressionContext;

enum class ExprNodeKind {
  // operands
  value,
  variable,
  argument,
  nestedExpression,
  tempGroup,
  group,
  templateString,
  listLiteral,
  mapLiteral,
  functionCall,
  invoke,
  incrementValue,
  decrementValue,
  // operators
  assignment,
  conditional,
  colonConditional,
  nullCoalesce,
  logicalOr,
  logicalAnd,
  equality,
  notEquality,
  lessThan,
  lessThanOrEqual,
  greaterThan,
  greaterThanOrEqual,
  add,
  sub,
  multiply,
  divide,
  intDivide,
  remainder,
  bitwiseAnd,
  bitwiseOr,
  tilda,
  notOperator,
  subscript,
};

// The node kind's name as messages print it ("_ValueNode", "_TildaOperatorNode", …).
const char* exprNodeKindName(ExprNodeKind kind);
int exprOperatorPriority(ExprNodeKind kind);
// The binary operation of an operator node, when it has one.
bool exprBinaryOpOf(ExprNodeKind kind, ExprBinaryOp& op);

struct ExprNode {
  explicit ExprNode(ExprNodeKind kind) : kind(kind) {}

  bool isOperator() const { return kind >= ExprNodeKind::assignment; }
  bool isOperand() const { return !isOperator(); }

  ExprNodeKind kind;
  ExprNode* parent = nullptr;

  // Operands.
  TovikValue value;                                      // value node
  TovikSubscribeVariablePtr variable;                    // variable, increment, decrement
  std::string name;                                      // argument, function call
  std::shared_ptr<TovikExpressionContext> context;       // nested expression
  std::vector<ExprNode*> nodes;                          // temp group list, list items, positional
  std::vector<std::pair<std::string, ExprNode*>> named;  // named arguments
  std::vector<std::pair<ExprNode*, ExprNode*>> entries;  // map literal (key is a value node)
  ExprNode* child = nullptr;                             // group child, template body, invoke target

  // Operators.
  int priority = 0;
  ExprNode* left = nullptr;
  ExprNode* right = nullptr;
  ExprNode* index = nullptr;  // subscript
  bool matched = false;       // conditional: its ':' has been attached
};

// One allocation per node and none for an empty arena: most expressions hold a few nodes, and a
// document holds one arena for each, so a block-based container's up-front blocks would dominate.
class ExprNodeArena {
 public:
  ExprNode* make(ExprNodeKind kind) {
    ExprNode* node = &nodes_.emplace_front(kind);
    if (node->isOperator()) node->priority = exprOperatorPriority(kind);
    return node;
  }

 private:
  std::forward_list<ExprNode> nodes_;
};

}  // namespace tovik::language
