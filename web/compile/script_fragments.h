#pragma once

// Small text builders shared by the markup and script writers: script literals, the two HTML
// escapes, the URL filter, the usage analysis of expressions and the script of one binding.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "language/expression/expression_visitor.h"
#include "language/values/tovik_value.h"
#include "web/web_node.h"

namespace tovik::language {
class TovikExpressionContext;
class TovikCallbackVariable;
class TovikSubscribeVariable;
}  // namespace tovik::language

namespace tovik::web {

using VariablePtr = std::shared_ptr<language::TovikSubscribeVariable>;

// Variables in the order first met, each once.
class VariableSet {
 public:
  bool add(const VariablePtr& variable);
  bool contains(const language::TovikSubscribeVariable* variable) const;
  const std::vector<VariablePtr>& items() const { return items_; }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<VariablePtr> items_;
};

// The page variables an expression reads and writes.
class ExprUsage : public language::ExpressionVisitor<int> {
 public:
  VariableSet reads;
  VariableSet writes;

  int literal(const language::TovikValue& value) override;
  int readVariable(const VariablePtr& variable) override;
  int readArgument(const std::string&) override { return 0; }
  int templateString(std::optional<int>) override { return 0; }
  int binary(language::ExprBinaryOp, int, int) override { return 0; }
  int conditional(int, int, int) override { return 0; }
  int subscript(int, int) override { return 0; }
  int assign(const VariablePtr& variable, int) override;
  int increment(const VariablePtr& variable) override;
  int decrement(const VariablePtr& variable) override;
  int invokeVariable(const VariablePtr& variable, std::vector<int>, Named) override;
  int call(const std::string&, std::vector<int>, Named) override { return 0; }
  int unsupported(const std::string&) override { return 0; }
};

// A build-time value as a script literal. Texts are single-quoted and cannot end the inline
// script they stand in.
std::string jsLiteral(const language::TovikValue& value);
// A text as such a literal.
std::string jsTextLiteral(const std::string& text);
// Text safe inside a single-quoted script string (the quotes not included).
std::string jsStringBody(const std::string& text);
std::string escapeText(const std::string& text);
std::string escapeAttr(const std::string& text);
// The URL, or "about:blank" when its scheme could run script or show a non-image data document.
std::string safeUrl(const std::string& url);
bool isUrlAttribute(const std::string& name);

VariableSet readsOf(const language::TovikExpressionContext& expression);
// The writes followed by the reads not already among them.
VariableSet writesOf(const language::TovikExpressionContext& statements);

// The prologue that declares a handler's arguments from the browser event `eventName`.
std::string callbackArgsJs(const language::TovikCallbackVariable& callback, const std::string& eventName,
                           const std::optional<std::string>& valueKind);

// Prints an expression's statements as script, one text per statement.
using ExpressionPrinter = std::function<std::vector<std::string>(const language::TovikExpressionContext&)>;
using ScriptKey = std::function<std::string(const language::TovikSubscribeVariable&)>;

struct BindingValueScript {
  std::string script;
  VariableSet reads;
};

// The script of a binding's value; `usesColorCoerce` is set when it needs the colour helper.
std::optional<BindingValueScript> bindingValueJs(const Binding& binding, const ScriptKey& keyOf,
                                                 const ExpressionPrinter& printer, bool& usesColorCoerce);

bool itemHasEvents(const WebNode& node);

}  // namespace tovik::web
