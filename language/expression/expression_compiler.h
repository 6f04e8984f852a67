#pragma once

// Turns a context's tokens into statement trees: tokens to node lists, then each list grouped
// into an operator tree by the placement rules.

#include <vector>

#include "language/expression/expression_node.h"
#include "language/expression/tovik_expression_scope.h"

namespace tovik::language {

class TovikExpressionContext;

class ExpressionCompiler {
 public:
  ExpressionCompiler(TovikExpressionContext& context, TovikExpressionScope& scope, ExprNodeArena& arena)
      : context_(context), scope_(scope), arena_(arena) {}

  // The statement trees, lists without a tree dropped. Throws TovikExpressionError.
  std::vector<const ExprNode*> compile();

  // The tree of one node list (after unary-minus folding), or null when it has none.
  ExprNode* groupList(std::vector<ExprNode*> nodes);

 private:
  TovikExpressionContext& context_;
  TovikExpressionScope& scope_;
  ExprNodeArena& arena_;
};

}  // namespace tovik::language
