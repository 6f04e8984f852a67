#pragma once

// An expression of the document language as one browser-script expression over the client
// state. Every variable stays a read of `state`; every built-in function becomes a call of the
// page runtime. What a browser cannot run is refused with UnsupportedExpression.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "language/expression/expression_visitor.h"

namespace tovik::language {
class TovikExpressionContext;
class TovikSubscribeVariable;
}  // namespace tovik::language

namespace tovik::web {

class UnsupportedExpression : public std::runtime_error {
 public:
  explicit UnsupportedExpression(std::string what)
      : std::runtime_error("UnsupportedExpression(" + what + ")"), text_(std::move(what)) {}
  const std::string& text() const { return text_; }
  // "UnsupportedExpression(" + text + ")", the form warnings quote.
  std::string textForm() const { return what(); }

 private:
  std::string text_;
};

using JsKeyFunction = std::function<std::string(const language::TovikSubscribeVariable&)>;

class JsEmitter : public language::ExpressionVisitor<std::string> {
 public:
  explicit JsEmitter(JsKeyFunction keyOf) : keyOf_(std::move(keyOf)) {}

  // The statements of an expression, each as script.
  std::vector<std::string> statements(const language::TovikExpressionContext& expression);
  // The statements joined by ", ": the value of a binding.
  std::string valueOf(const language::TovikExpressionContext& expression);
  // Each statement followed by ";", joined by one blank: the body of a handler.
  std::string bodyOf(const language::TovikExpressionContext& expression);

  std::string literal(const language::TovikValue& value) override;
  std::string readVariable(const language::TovikSubscribeVariablePtr& variable) override;
  std::string readArgument(const std::string& name) override { return name; }
  std::string templateString(std::optional<std::string> body) override;
  std::string binary(language::ExprBinaryOp op, std::string left, std::string right) override;
  std::string conditional(std::string condition, std::string whenTrue, std::string whenFalse) override;
  std::string subscript(std::string target, std::string index) override;
  std::string assign(const language::TovikSubscribeVariablePtr& variable, std::string value) override;
  std::string increment(const language::TovikSubscribeVariablePtr& variable) override;
  std::string decrement(const language::TovikSubscribeVariablePtr& variable) override;
  std::string invokeVariable(const language::TovikSubscribeVariablePtr& variable, std::vector<std::string> positional,
                             Named named) override;
  std::string call(const std::string& name, std::vector<std::string> positional, Named named) override;
  std::string unsupported(const std::string& what) override;

 protected:
  std::string stateRead(const language::TovikSubscribeVariable& variable) const;

 private:
  JsKeyFunction keyOf_;
};

// The emitter for the rows of a list rendered in the browser: the row's index variable is the
// row function's parameter `_i`.
class ItemEmitter : public JsEmitter {
 public:
  ItemEmitter(JsKeyFunction keyOf, language::TovikSubscribeVariablePtr item)
      : JsEmitter(std::move(keyOf)), item_(std::move(item)) {}

  std::string readVariable(const language::TovikSubscribeVariablePtr& variable) override;

 private:
  language::TovikSubscribeVariablePtr item_;
};

// The single-quoted script text of a text literal: backslashes doubled, quotes and line breaks
// escaped, and "<" written as an escape so the literal cannot end an inline script.
std::string jsQuoted(const std::string& text);

}  // namespace tovik::web
