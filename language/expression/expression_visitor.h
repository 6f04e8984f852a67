/*
 * Walks a compiled expression bottom-up and folds it into one result of type R. acceptExpression
 * recurses through the nodes, visits operands first and hands their finished results to the
 * matching visitor operation, so a visitor never handles child nodes itself. Wrappers such as
 * groups and nested expressions vanish on the way, and list and map literals arrive as ordinary
 * calls. Whatever the walk cannot map goes to unsupported with a short label, and the walk itself
 * throws nothing for it.
 */
#pragma once

// The walk over a compiled expression, shared by the evaluator's probes and the web page compiler.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "language/expression/expression_node.h"
#include "language/values/expr_binary_op.h"
#include "language/values/tovik_value.h"

namespace tovik::language {

// R is moved and stored in vectors, so it has to be a movable value type. Operands arrive already
// visited: an implementation can ignore a result but cannot stop the walk from visiting that
// operand.
template <class R>
class ExpressionVisitor {
 public:
  using Named = std::vector<std::pair<std::string, R>>;

  virtual ~ExpressionVisitor() = default;
  virtual R literal(const TovikValue& value) = 0;
  virtual R readVariable(const TovikSubscribeVariablePtr& variable) = 0;
  virtual R readArgument(const std::string& name) = 0;
  virtual R templateString(std::optional<R> body) = 0;
  virtual R binary(ExprBinaryOp op, R left, R right) = 0;
  virtual R conditional(R condition, R whenTrue, R whenFalse) = 0;
  virtual R subscript(R target, R index) = 0;
  // Assignment, the two steps and invokeVariable receive the variable itself. readVariable is not
  // called for that target, so a visitor that collects reads has to decide here whether the target
  // counts.
  virtual R assign(const TovikSubscribeVariablePtr& variable, R value) = 0;
  virtual R increment(const TovikSubscribeVariablePtr& variable) = 0;
  virtual R decrement(const TovikSubscribeVariablePtr& variable) = 0;
  virtual R invokeVariable(const TovikSubscribeVariablePtr& variable, std::vector<R> positional,
                           Named named) = 0;
  // Also receives literals, under the names listOf and mapOf, so a visitor cannot tell a literal
  // from a written call.
  virtual R call(const std::string& name, std::vector<R> positional, Named named) = 0;
  virtual R unsupported(const std::string& what) = 0;
};

// The root of a nested context, or null when it has none.
const ExprNode* nestedExpressionRoot(const ExprNode& node);

// Calls the visitor operation that fits the node. A missing operand visits as
// unsupported("missing-operand").
template <class R>
R acceptExpression(const ExprNode* node, ExpressionVisitor<R>& visitor) {
  if (!node) return visitor.unsupported("missing-operand");
  auto visitList = [&](const std::vector<ExprNode*>& nodes) {
    std::vector<R> out;
    out.reserve(nodes.size());
    for (const ExprNode* item : nodes) out.push_back(acceptExpression(item, visitor));
    return out;
  };
  auto visitNamed = [&](const std::vector<std::pair<std::string, ExprNode*>>& named) {
    typename ExpressionVisitor<R>::Named out;
    for (const auto& [name, item] : named) out.emplace_back(name, acceptExpression(item, visitor));
    return out;
  };
  switch (node->kind) {
    case ExprNodeKind::value:
      return visitor.literal(node->value);
    case ExprNodeKind::variable:
      return visitor.readVariable(node->variable);
    case ExprNodeKind::argument:
      return visitor.readArgument(node->name);
    case ExprNodeKind::nestedExpression: {
      const ExprNode* root = nestedExpressionRoot(*node);
      // A nested context without a root gets its own label, which keeps it apart from a missing
      // operand.
      if (!root) return visitor.unsupported("nested-expression");
      return acceptExpression(root, visitor);
    }
    case ExprNodeKind::group:
      return acceptExpression(node->child, visitor);
    case ExprNodeKind::templateString: {
      if (!node->child) return visitor.templateString(std::nullopt);
      return visitor.templateString(acceptExpression(node->child, visitor));
    }
    case ExprNodeKind::listLiteral:
      return visitor.call("listOf", visitList(node->nodes), {});
    case ExprNodeKind::mapLiteral: {
      // Flattens the entries into alternating keys and items: (a, 1) and (b, 2) become a, 1, b, 2.
      // The count is therefore always even.
      std::vector<R> items;
      for (const auto& [key, item] : node->entries) {
        items.push_back(acceptExpression(key, visitor));
        items.push_back(acceptExpression(item, visitor));
      }
      return visitor.call("mapOf", std::move(items), {});
    }
    case ExprNodeKind::functionCall: {
      // Named locals fix the visiting order, positional before named. Written inside the call, the
      // two visits would run in unspecified order.
      auto positional = visitList(node->nodes);
      auto named = visitNamed(node->named);
      return visitor.call(node->name, std::move(positional), std::move(named));
    }
    case ExprNodeKind::invoke: {
      const ExprNode* target = node->child;
      if (target && target->kind == ExprNodeKind::variable) {
        auto positional = visitList(node->nodes);
        auto named = visitNamed(node->named);
        return visitor.invokeVariable(target->variable, std::move(positional), std::move(named));
      }
      // A text value used as a target is a function name, so invoking the text "max" visits as
      // call("max", …). Other targets end as unsupported, and their arguments are not visited.
      if (target && target->kind == ExprNodeKind::value && target->value.isText()) {
        auto positional = visitList(node->nodes);
        auto named = visitNamed(node->named);
        return visitor.call(target->value.asText(), std::move(positional), std::move(named));
      }
      return visitor.unsupported("invoke");
    }
    case ExprNodeKind::incrementValue:
      return visitor.increment(node->variable);
    case ExprNodeKind::decrementValue:
      return visitor.decrement(node->variable);
    case ExprNodeKind::assignment: {
      // Checked before the right side is visited, so an unusable target yields only the label, for
      // example "assign:_ValueNode".
      if (!node->left || node->left->kind != ExprNodeKind::variable)
        return visitor.unsupported(std::string("assign:") +
                                   (node->left ? exprNodeKindName(node->left->kind) : "missing-operand"));
      R value = acceptExpression(node->right, visitor);
      return visitor.assign(node->left->variable, std::move(value));
    }
    case ExprNodeKind::conditional: {
      if (!node->right || node->right->kind != ExprNodeKind::colonConditional)
        return visitor.unsupported("conditional");
      // Both branches are visited whatever the condition is, since the walk has no values to
      // choose by.
      R condition = acceptExpression(node->left, visitor);
      R whenTrue = acceptExpression(node->right->left, visitor);
      R whenFalse = acceptExpression(node->right->right, visitor);
      return visitor.conditional(std::move(condition), std::move(whenTrue), std::move(whenFalse));
    }
    case ExprNodeKind::subscript: {
      R target = acceptExpression(node->left, visitor);
      R index = acceptExpression(node->index, visitor);
      return visitor.subscript(std::move(target), std::move(index));
    }
    default: {
      // op is set only when exprBinaryOpOf returns true, so it must not be read on the other path.
      ExprBinaryOp op;
      if (exprBinaryOpOf(node->kind, op)) {
        R left = acceptExpression(node->left, visitor);
        R right = acceptExpression(node->right, visitor);
        return visitor.binary(op, std::move(left), std::move(right));
      }
      return visitor.unsupported(exprNodeKindName(node->kind));
    }
  }
}

}  // namespace tovik::language
