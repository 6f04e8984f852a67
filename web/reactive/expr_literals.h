#pragma once

// The constant numbers, texts and truth values anywhere in an expression, call arguments
// included, each once in the order first met.

#include <vector>

#include "language/expression/expression_visitor.h"

namespace tovik::language {
class TovikExpressionContext;
}

namespace tovik::web {

class ExprLiterals : public language::ExpressionVisitor<int> {
 public:
  std::vector<language::TovikValue> values;

  static std::vector<language::TovikValue> of(const language::TovikExpressionContext& expression);

  int literal(const language::TovikValue& value) override;
  int readVariable(const language::TovikSubscribeVariablePtr&) override { return 0; }
  int readArgument(const std::string&) override { return 0; }
  int templateString(std::optional<int>) override { return 0; }
  int binary(language::ExprBinaryOp, int, int) override { return 0; }
  int conditional(int, int, int) override { return 0; }
  int subscript(int, int) override { return 0; }
  int assign(const language::TovikSubscribeVariablePtr&, int) override { return 0; }
  int increment(const language::TovikSubscribeVariablePtr&) override { return 0; }
  int decrement(const language::TovikSubscribeVariablePtr&) override { return 0; }
  int invokeVariable(const language::TovikSubscribeVariablePtr&, std::vector<int>, Named) override { return 0; }
  int call(const std::string&, std::vector<int>, Named) override { return 0; }
  int unsupported(const std::string&) override { return 0; }
};

}  // namespace tovik::web
