/*
 * Gives the expression tests one path from source text to value. The source is cut into tokens,
 * these are appended to a new context, and the context is prepared against a scope backed by two
 * maps that tests fill directly. A live result can then be evaluated, while constants and
 * callbacks are handed back as they are.
 */
#pragma once

// A scope for expression tests: named values, declared names, and literal conversion.

#include <map>
#include <string>
#include <vector>

#include "language/expression/tovik_expression_context.h"
#include "language/syntax/tovik_value_token.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::language::testing {

class ExpressionTestScope : public TovikExpressionScope {
 public:
  // A missing name gives an empty value and no exception, so hasVariable is what tells a declared
  // name without a value from an unknown one.
  TovikValue getVariableValue(const std::string& name) override {
    auto it = values.find(name);
    return it == values.end() ? TovikValue() : it->second;
  }
  bool hasVariable(const std::string& name) override {
    return values.count(name) > 0 || declared.count(name) > 0;
  }
  TovikValue parseStringValue(const std::string& token) override {
    // The size check sends a lone quote character to word conversion; without it the length size -
    // 2 would wrap around.
    if (!token.empty() && (token[0] == '"' || token[0] == '\'') && token.size() >= 2)
      return tovikUnescapeValue(std::string_view(token).substr(1, token.size() - 2));
    return convertTovikWordToken(token);
  }

  // Stores the variable object itself under the name, so expressions follow its later changes, and
  // returns it so that a test can inspect it. An earlier value under that name is replaced.
  TovikSubscribeVariablePtr variable(const std::string& name, TovikValue value) {
    auto v = std::make_shared<TovikSubscribeVariable>(std::move(value));
    values[name] = TovikValue(v);
    return v;
  }

  std::map<std::string, TovikValue> values;
  std::map<std::string, bool> declared;
};

// Splits expression source into the tokens the document reader hands over: the operator
// characters alone, quoted texts whole, everything else cut at blanks.
inline std::vector<std::string> tokenizeExpression(const std::string& source) {
  std::vector<std::string> tokens;
  std::string word;
  auto close = [&] {
    if (!word.empty()) tokens.push_back(word);
    word.clear();
  };
  // The dot and $ are absent, so 2.5, $n and records.add stay whole. Operators of two characters
  // arrive as two tokens: && becomes & and &.
  const std::string operators = "!%&()*+,-/:;<=>?[]^|~{}";
  for (std::size_t i = 0; i < source.size(); ++i) {
    char c = source[i];
    if (c == ' ' || c == '\n') {
      close();
    } else if ((c == '"' || c == '\'') && word.empty()) {
      // A quote opens a text only at the start of a word. A backslash skips the character after
      // it, so an escaped quote does not end the text.
      std::size_t end = i + 1;
      while (end < source.size() && source[end] != c) end += source[end] == '\\' ? 2 : 1;
      // The text waits in word until a blank, an operator or the end of the source pushes it.
      word = source.substr(i, end - i + 1);
      i = end;
    } else if (operators.find(c) != std::string::npos) {
      close();
      tokens.emplace_back(1, c);
    } else {
      word += c;
    }
  }
  close();
  return tokens;
}

// For a live expression, result refers to this same context.
struct PreparedExpression {
  TovikExpressionContextPtr context;
  TovikValue result;
};

inline PreparedExpression prepareExpression(ExpressionTestScope& scope, const std::string& source,
                                            TovikExpressionOptions options = {}) {
  auto context = TovikExpressionContext::create(std::move(options));
  for (auto& token : tokenizeExpression(source)) context->appendToken(token);
  TovikValue result = context->prepare(scope);
  return {context, result};
}

// The value of an expression: a constant as prepared, a live expression evaluated.
inline TovikValue evaluateExpression(ExpressionTestScope& scope, const std::string& source) {
  // A callback is returned uncalled; a test that wants its effect has to call it.
  auto prepared = prepareExpression(scope, source);
  if (auto live = prepared.result.objectAs<TovikExpressionContext>()) return live->evaluate();
  return prepared.result;
}

}  // namespace tovik::language::testing
