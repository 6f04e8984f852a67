#pragma once

// Two questions about indexing: does an expression index one of some variables, and which
// variable does it index by a given index variable.

#include <vector>

#include "language/expression/expression_visitor.h"

namespace tovik::language {
class TovikExpressionContext;
}

namespace tovik::web {

using VarResult = language::TovikSubscribeVariablePtr;

// A plain read of a variable yields it; every other expression yields nothing unless a
// subclass says otherwise.
class VariableReadVisitor : public language::ExpressionVisitor<VarResult> {
 public:
  VarResult literal(const language::TovikValue&) override { return nullptr; }
  VarResult readVariable(const language::TovikSubscribeVariablePtr& variable) override { return variable; }
  VarResult readArgument(const std::string&) override { return nullptr; }
  VarResult binary(language::ExprBinaryOp, VarResult, VarResult) override { return nullptr; }
  VarResult conditional(VarResult, VarResult, VarResult) override { return nullptr; }
  VarResult assign(const language::TovikSubscribeVariablePtr&, VarResult) override { return nullptr; }
  VarResult increment(const language::TovikSubscribeVariablePtr&) override { return nullptr; }
  VarResult decrement(const language::TovikSubscribeVariablePtr&) override { return nullptr; }
  VarResult invokeVariable(const language::TovikSubscribeVariablePtr&, std::vector<VarResult>, Named) override {
    return nullptr;
  }
  VarResult call(const std::string&, std::vector<VarResult>, Named) override { return nullptr; }
  VarResult unsupported(const std::string&) override { return nullptr; }
  VarResult subscript(VarResult, VarResult) override { return nullptr; }
  VarResult templateString(std::optional<VarResult>) override { return nullptr; }
};

// Sets `found` when the expression subscripts a plain read of one of the variables.
class SubscriptOf : public VariableReadVisitor {
 public:
  explicit SubscriptOf(std::vector<language::TovikSubscribeVariablePtr> variables)
      : variables_(std::move(variables)) {}
  bool found = false;

  static bool in(const language::TovikExpressionContext& expression,
                 std::vector<language::TovikSubscribeVariablePtr> variables);

  VarResult subscript(VarResult target, VarResult index) override;

 private:
  std::vector<language::TovikSubscribeVariablePtr> variables_;
};

// The candidate variable indexed by exactly the index variable; the last match wins.
class SubscriptByIndex : public VariableReadVisitor {
 public:
  SubscriptByIndex(language::TovikSubscribeVariablePtr index,
                   std::vector<language::TovikSubscribeVariablePtr> candidates)
      : index_(std::move(index)), candidates_(std::move(candidates)) {}
  VarResult match;

  // Resets the match and visits the expression.
  VarResult search(const language::TovikExpressionContext& expression);

  VarResult templateString(std::optional<VarResult> body) override { return body.value_or(nullptr); }
  VarResult subscript(VarResult target, VarResult index) override;

 private:
  language::TovikSubscribeVariablePtr index_;
  std::vector<language::TovikSubscribeVariablePtr> candidates_;
};

}  // namespace tovik::web
