#include "web/reactive/js_emitter.h"

#include <cstdlib>

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/number_text.h"
#include "web/web_warning_texts.h"

namespace tovik::web {

using language::ExprBinaryOp;
using language::TovikValue;

namespace {

std::string join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

bool isQuotedText(const std::string& text) {
  return text.size() >= 2 && text.front() == '\'' && text.back() == '\'';
}

// An optional minus, digits, and optionally a point with digits.
bool isNumberLiteral(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == digits) return false;
  if (i < text.size() && text[i] == '.') {
    std::size_t fraction = ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == fraction) return false;
  }
  return i == text.size();
}

bool isScriptLiteral(const std::string& text) {
  return text == "null" || text == "true" || text == "false" || isNumberLiteral(text) || isQuotedText(text);
}

std::string withNamed(std::vector<std::string> positional, const JsEmitter::Named& named) {
  if (!named.empty()) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : named) pairs.push_back(name + ": " + value);
    positional.push_back("{" + join(pairs, ", ") + "}");
  }
  return join(positional, ", ");
}

}  // namespace

std::string jsQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\'')
      out += "\\'";
    // A raw line break would end the literal, and "</script>" the inline script around it.
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '<')
      out += "\\u003c";
    else
      out += c;
  }
  return out + "'";
}

std::vector<std::string> JsEmitter::statements(const language::TovikExpressionContext& expression) {
  return expression.acceptStatements(*this);
}

std::string JsEmitter::valueOf(const language::TovikExpressionContext& expression) {
  return join(statements(expression), ", ");
}

std::string JsEmitter::bodyOf(const language::TovikExpressionContext& expression) {
  std::vector<std::string> parts = statements(expression);
  for (auto& part : parts) part += ";";
  return join(parts, " ");
}

std::string JsEmitter::literal(const TovikValue& value) {
  if (auto callback = value.objectAs<language::TovikCallbackVariable>()) {
    auto* body = dynamic_cast<language::TovikExpressionContext*>(callback->expression().get());
    if (!body || body->statements().size() != 1)
      throw UnsupportedExpression("callback with a non-value body");
    std::vector<std::string> parts = statements(*body);
    return "((" + join(callback->argumentNames(), ", ") + ") => " + parts.front() + ")";
  }
  if (value.isNone()) return "null";
  if (value.isBool()) return value.asBool() ? "true" : "false";
  if (value.isInt()) return std::to_string(value.asInt());
  if (value.isReal()) return pointZeroNumberText(value.asReal());
  return jsQuoted(language::tovikTextForm(value));
}

std::string JsEmitter::stateRead(const language::TovikSubscribeVariable& variable) const {
  return "state." + keyOf_(variable);
}

std::string JsEmitter::readVariable(const language::TovikSubscribeVariablePtr& variable) {
  // A member view (`rows.length`) has no state of its own: it reads through its base.
  if (auto member = std::dynamic_pointer_cast<language::TovikMemberSubscribeVariable>(variable)) {
    std::string out = readVariable(member->base());
    for (const auto& step : member->path()) out += "?.[" + jsQuoted(step) + "]";
    return out;
  }
  return stateRead(*variable);
}

std::string JsEmitter::templateString(std::optional<std::string> body) {
  return "String(" + body.value_or("''") + ")";
}

std::string JsEmitter::binary(ExprBinaryOp op, std::string left, std::string right) {
  switch (op) {
    case ExprBinaryOp::logicalAnd:
      return "(" + left + " && " + right + ")";
    case ExprBinaryOp::logicalOr:
      return "(" + left + " || " + right + ")";
    case ExprBinaryOp::ifNull:
      return "(" + left + " ?? " + right + ")";
    case ExprBinaryOp::eq:
    case ExprBinaryOp::neq: {
      bool negate = op == ExprBinaryOp::neq;
      if (isScriptLiteral(left) && isScriptLiteral(right)) {
        bool leftNumber = isNumberLiteral(left);
        bool rightNumber = isNumberLiteral(right);
        bool equal;
        if (leftNumber && rightNumber)
          equal = std::strtod(left.c_str(), nullptr) == std::strtod(right.c_str(), nullptr);
        else if (!leftNumber && !rightNumber)
          equal = left == right;
        else
          equal = false;
        return (equal != negate) ? "true" : "false";
      }
      return "(" + left + (negate ? " !== " : " === ") + right + ")";
    }
    default:
      break;
  }
  if (op == ExprBinaryOp::add && (isQuotedText(left) || isQuotedText(right)))
    return "(" + left + " + " + right + ")";
  const char* function = "add";
  switch (op) {
    case ExprBinaryOp::add: function = "add"; break;
    case ExprBinaryOp::sub: function = "sub"; break;
    case ExprBinaryOp::mul: function = "mul"; break;
    case ExprBinaryOp::div: function = "div"; break;
    case ExprBinaryOp::intDiv: function = "idiv"; break;
    case ExprBinaryOp::mod: function = "mod"; break;
    case ExprBinaryOp::lt: function = "lt"; break;
    case ExprBinaryOp::lte: function = "lte"; break;
    case ExprBinaryOp::gt: function = "gt"; break;
    case ExprBinaryOp::gte: function = "gte"; break;
    case ExprBinaryOp::bitAnd: function = "band"; break;
    case ExprBinaryOp::bitOr: function = "bor"; break;
    default: break;
  }
  return std::string("R$op.") + function + "(" + left + ", " + right + ")";
}

std::string JsEmitter::conditional(std::string condition, std::string whenTrue, std::string whenFalse) {
  if (condition == "true") return whenTrue;
  if (condition == "false") return whenFalse;
  return "(R$op.t(" + condition + ") ? " + whenTrue + " : " + whenFalse + ")";
}

std::string JsEmitter::subscript(std::string target, std::string index) { return target + "?.[" + index + "]"; }

std::string JsEmitter::assign(const language::TovikSubscribeVariablePtr& variable, std::string value) {
  return stateRead(*variable) + " = " + value;
}

std::string JsEmitter::increment(const language::TovikSubscribeVariablePtr& variable) {
  return stateRead(*variable) + "++";
}

std::string JsEmitter::decrement(const language::TovikSubscribeVariablePtr& variable) {
  return stateRead(*variable) + "--";
}

std::string JsEmitter::invokeVariable(const language::TovikSubscribeVariablePtr& variable,
                                      std::vector<std::string> positional, Named named) {
  if (!positional.empty()) {
    throw UnsupportedExpression(warning_texts::positionalCallRefused(std::to_string(variable->id())));
  }
  std::string arguments;
  if (!named.empty()) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : named) pairs.push_back(name + ": " + value);
    arguments = "{ " + join(pairs, ", ") + " }";
  }
  return "(function(_f){ if (typeof _f === \"function\") return _f(" + arguments + "); })(" +
         readVariable(variable) + ")";
}

std::string JsEmitter::call(const std::string& name, std::vector<std::string> positional, Named named) {
  std::string first = positional.empty() ? "''" : positional.front();
  auto method = [&](const char* prefix) -> std::optional<std::string> {
    std::string p(prefix);
    if (name.size() > p.size() && name.starts_with(p)) return name.substr(p.size());
    return std::nullopt;
  };
  if (name == "theme.set") return "R$theme.set(" + first + ")";
  if (name == "theme.toggle") return "R$theme.toggle()";
  if (name == "strings.set") return "typeof tovikSetLocale === \"function\" && tovikSetLocale(" + first + ")";
  if (auto m = method("records.")) return "R$rec." + *m + "(" + withNamed(positional, named) + ")";
  if (auto m = method("session.")) return "R$sess." + *m + "(" + withNamed(positional, named) + ")";
  if (auto m = method("navigator.")) return "R$nav." + *m + "(" + join(positional, ", ") + ")";
  if (auto m = method("file.")) return "R$file." + *m + "(" + join(positional, ", ") + ")";
  if (auto m = method("storage.")) return "R$store." + *m + "(" + join(positional, ", ") + ")";
  return "R$." + name + "(" + withNamed(positional, named) + ")";
}

std::string JsEmitter::unsupported(const std::string& what) { throw UnsupportedExpression(what); }

std::string ItemEmitter::readVariable(const language::TovikSubscribeVariablePtr& variable) {
  if (variable == item_) return "_i";
  return JsEmitter::readVariable(variable);
}

}  // namespace tovik::web
