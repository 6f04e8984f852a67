/*
 * Turns a one-statement expression, or a single variable, into CSS text. translateStyleValue walks
 * the expression with StyleTranslator, which builds a StyleNode for each part from the nodes of
 * its operands; a part that CSS can't express becomes a "no" node, and the refusal travels up to
 * the result. The unit is applied once at the end, by withUnit for a number or a CSS text and by
 * interpolate for a choice between two values. Variable reads go through the caller's
 * StyleVarNaming, which records names as they are read, so an expression refused later may already
 * have recorded some.
 */
#include "web/reactive/style_translator.h"

#include <array>
#include <string_view>

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/css_value_parser.h"
#include "web/reactive/style_var_naming.h"

namespace tovik::web {

using language::ExprBinaryOp;
using language::TovikValue;

namespace {

// Which fields count depends on the kind. A ref can have a variable but no css: its initial value
// is not a number, so arithmetic refuses it, yet it can still be the condition of a choice.
struct StyleNode {
  enum class Kind { number, constant, baked, ref, choice, no } kind = Kind::no;
  double number = 0;
  TovikValue value;               // constant or baked
  std::optional<std::string> css;  // ref text, or the boolean property of a choice
  VariablePtr variable;            // a ref that is a plain read
  TovikValue whenTrue, whenFalse;  // choice arms
};

StyleNode no() { return {}; }

bool styleIsNumberValue(const TovikValue& value) { return value.isInt() || value.isReal(); }
double styleNumberOf(const TovikValue& value) {
  return value.isInt() ? static_cast<double>(value.asInt()) : value.asReal();
}

// Gives none for baked, constant, choice and refused nodes, so arithmetic over them is refused. A
// nested calc() is cut down to its parentheses: "calc(x * 3)" has 11 characters, substr(5, 5)
// keeps "x * 3", and the operand becomes "(x * 3)".
std::optional<std::string> operandText(const StyleNode& node) {
  if (node.kind == StyleNode::Kind::number) return cssNumber(node.number);
  if (node.kind == StyleNode::Kind::ref && node.css) {
    const std::string& text = *node.css;
    if (text.starts_with("calc(")) return "(" + text.substr(5, text.size() - 6) + ")";
    return text;
  }
  return std::nullopt;
}

class StyleTranslator : public language::ExpressionVisitor<StyleNode> {
 public:
  StyleTranslator(StyleVarNaming& naming, const IsClientVariable& isClient) : naming_(naming), isClient_(isClient) {}

  StyleNode literal(const TovikValue& value) override {
    StyleNode node;
    if (styleIsNumberValue(value)) {
      node.kind = StyleNode::Kind::number;
      node.number = styleNumberOf(value);
    } else {
      node.kind = StyleNode::Kind::constant;
      node.value = value;
    }
    return node;
  }
  StyleNode readVariable(const language::TovikSubscribeVariablePtr& variable) override {
    StyleNode node;
    if (isClient_(*variable)) {
      node.kind = StyleNode::Kind::ref;
      node.css = naming_.raw(variable);
      node.variable = variable;
    } else {
      // The value is read now and stays fixed in the CSS. It can only serve as an arm of a choice,
      // since operandText refuses a baked node even when it holds a number.
      node.kind = StyleNode::Kind::baked;
      node.value = variable->value();
    }
    return node;
  }
  StyleNode readArgument(const std::string&) override { return no(); }
  StyleNode templateString(std::optional<StyleNode>) override { return no(); }
  StyleNode binary(ExprBinaryOp op, StyleNode left, StyleNode right) override {
    const char* symbol = nullptr;
    if (op == ExprBinaryOp::add) symbol = " + ";
    if (op == ExprBinaryOp::sub) symbol = " - ";
    if (op == ExprBinaryOp::mul) symbol = " * ";
    if (op == ExprBinaryOp::div) symbol = " / ";
    if (!symbol) return no();
    // Two known numbers fold into one, so no calc() is written for them. Literals were widened to
    // double, so 7 / 2 gives 3.5 and not 3.
    if (left.kind == StyleNode::Kind::number && right.kind == StyleNode::Kind::number) {
      StyleNode node;
      node.kind = StyleNode::Kind::number;
      if (op == ExprBinaryOp::add) node.number = left.number + right.number;
      if (op == ExprBinaryOp::sub) node.number = left.number - right.number;
      if (op == ExprBinaryOp::mul) node.number = left.number * right.number;
      if (op == ExprBinaryOp::div) {
        if (right.number == 0) return no();
        node.number = left.number / right.number;
      }
      return node;
    }
    // A constant zero divisor would only give CSS that the browser drops.
    if (op == ExprBinaryOp::div && right.kind == StyleNode::Kind::number && right.number == 0) return no();
    auto l = operandText(left);
    auto r = operandText(right);
    if (!l || !r) return no();
    StyleNode node;
    node.kind = StyleNode::Kind::ref;
    // The blanks round the operator matter, as CSS requires them for + and -. Nested operands
    // already carry their parentheses, so (x + 1) * 2 gives "calc((x + 1) * 2)".
    node.css = "calc(" + *l + symbol + *r + ")";
    return node;
  }
  StyleNode conditional(StyleNode condition, StyleNode whenTrue, StyleNode whenFalse) override {
    // Only a bare read of a client variable can be the condition; a computed one such as a + b is
    // a ref without a variable. The arms must be values known now, so an arm that reads a client
    // variable refuses the whole choice.
    if (condition.kind != StyleNode::Kind::ref || !condition.variable) return no();
    auto armValue = [](const StyleNode& arm) -> std::optional<TovikValue> {
      if (arm.kind == StyleNode::Kind::baked || arm.kind == StyleNode::Kind::constant) return arm.value;
      if (arm.kind == StyleNode::Kind::number) return TovikValue(arm.number);
      return std::nullopt;
    };
    auto t = armValue(whenTrue);
    auto f = armValue(whenFalse);
    if (!t || !f) return no();
    StyleNode node;
    node.kind = StyleNode::Kind::choice;
    node.css = naming_.boolean(condition.variable);
    node.whenTrue = *t;
    node.whenFalse = *f;
    return node;
  }
  StyleNode subscript(StyleNode, StyleNode) override { return no(); }
  StyleNode assign(const language::TovikSubscribeVariablePtr&, StyleNode) override { return no(); }
  StyleNode increment(const language::TovikSubscribeVariablePtr&) override { return no(); }
  StyleNode decrement(const language::TovikSubscribeVariablePtr&) override { return no(); }
  StyleNode invokeVariable(const language::TovikSubscribeVariablePtr&, std::vector<StyleNode>, Named) override {
    return no();
  }
  StyleNode call(const std::string& name, std::vector<StyleNode> positional, Named named) override {
    if (!named.empty()) return no();
    if (name != "min" && name != "max" && name != "clamp") return no();
    if (name == "clamp" ? positional.size() != 3 : positional.size() < 2) return no();
    std::vector<std::string> texts;
    for (const auto& argument : positional) {
      auto text = operandText(argument);
      if (!text) return no();
      texts.push_back(*text);
    }
    // The expression gives value, low, high, while CSS clamp() takes the minimum first: clamp(x,
    // 0, 10) becomes "clamp(0, x, 10)".
    if (name == "clamp") texts = {texts[1], texts[0], texts[2]};
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) joined += (i ? ", " : "") + texts[i];
    StyleNode node;
    node.kind = StyleNode::Kind::ref;
    node.css = name + "(" + joined + ")";
    return node;
  }
  StyleNode unsupported(const std::string&) override { return no(); }

 private:
  StyleVarNaming& naming_;
  const IsClientVariable& isClient_;
};

constexpr std::array<std::string_view, 7> kScaledUnits = {"rad", "deg", "%", "em", "rem", "vw", "vh"};

bool isScaledUnit(const std::string& unit) {
  for (auto candidate : kScaledUnits) {
    if (unit == candidate) return true;
  }
  return false;
}

// Checked before any translation, because withUnit would write an unlisted unit straight into the
// CSS. "color" passes here since a choice can mix two colours; withUnit refuses it for a number or
// a ref.
bool knownUnit(const std::optional<std::string>& unit) {
  return !unit || *unit == "pct" || *unit == "color" || *unit == "px" || isScaledUnit(*unit);
}

// A "+" or "-" at depth 0, not first, with a blank just before it.
bool hasTopLevelSum(const std::string& text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // A negative factor counts too: in "x * -3" the minus follows a blank. That only makes
    // withUnit keep the calc() nested.
    if ((c == '+' || c == '-') && depth == 0 && i > 0 && text[i - 1] == ' ') return true;
  }
  return false;
}

// "pct" takes the number as a fraction of one, so 0.5 gives "calc(0.5 * 100%)", while "%" takes it
// as it stands, so 50 gives "calc(50 * 1%)".
std::optional<std::string> withUnit(std::string text, const std::optional<std::string>& unit) {
  if (!unit) return text;
  if (*unit == "px") return text.ends_with("px") ? text : "calc(" + text + " * 1px)";
  if (*unit == "pct") return "calc(" + text + " * 100%)";
  if (*unit == "color") return std::nullopt;
  if (text.starts_with("calc(") && text.ends_with(")")) {
    std::string inner = text.substr(5, text.size() - 6);
    // Without a sum the calc() can be opened: "calc(x * 2)" in deg becomes "calc(x * 2 * 1deg)".
    // Opening "calc(x + 2)" would tie the unit to the 2 alone, so it stays nested.
    if (!hasTopLevelSum(inner)) text = inner;
  }
  return "calc(" + text + " * 1" + *unit + ")";
}

// Writes the choice as the false value plus the difference times the 1-or-0 property. Arms 20 and
// 8 in px give "calc(8px + 12px * b)": 20px when b is 1, 8px when b is 0. Colours use the same
// property as the share of the true colour.
std::optional<std::string> interpolate(const TovikValue& whenTrue, const TovikValue& whenFalse,
                                       const std::string& boolean, const std::optional<std::string>& unit) {
  if (unit == std::optional<std::string>("color")) {
    auto t = CssValueParser::color(whenTrue);
    auto f = CssValueParser::color(whenFalse);
    if (!t || !f) return std::nullopt;
    return "color-mix(in srgb, " + *t + " calc(" + boolean + " * 100%), " + *f + ")";
  }
  if (!styleIsNumberValue(whenTrue) || !styleIsNumberValue(whenFalse)) return std::nullopt;
  double t = styleNumberOf(whenTrue);
  double f = styleNumberOf(whenFalse);
  double d = t - f;
  // Equal arms don't depend on the condition, so its property drops out of the text.
  if (d == 0) return withUnit(cssNumber(f), unit);
  std::string s = unit && (*unit == "px" || isScaledUnit(*unit)) ? *unit : "";
  std::string mixed = "calc(" + cssNumber(f) + s + " + " + cssNumber(d) + s + " * " + boolean + ")";
  if (unit == std::optional<std::string>("pct")) return "calc(" + mixed + " * 100%)";
  return mixed;
}

}  // namespace

std::string applyStyleTemplate(const std::optional<std::string>& templateText, const std::string& value) {
  if (!templateText) return value;
  std::string out;
  const std::string& text = *templateText;
  std::size_t start = 0;
  while (true) {
    std::size_t hole = text.find("{}", start);
    if (hole == std::string::npos) break;
    out += text.substr(start, hole - start) + value;
    // The search goes on behind the hole in the template and not in the inserted value, so a value
    // that contains "{}" is not expanded again. "{} auto {}" with "2px" gives "2px auto 2px".
    start = hole + 2;
  }
  return out + text.substr(start);
}

std::optional<std::string> translateStyleValue(const language::TovikExpressionContext& expression,
                                               StyleVarNaming& naming, const std::optional<std::string>& unit,
                                               const IsClientVariable& isClient) {
  // Testing the unit before the walk means an unknown one records no names.
  if (!knownUnit(unit) || expression.statements().size() != 1) return std::nullopt;
  StyleTranslator translator(naming, isClient);
  StyleNode result = language::acceptExpression(expression.statements().front(), translator);
  switch (result.kind) {
    case StyleNode::Kind::number:
      return withUnit(cssNumber(result.number), unit);
    case StyleNode::Kind::ref:
      if (result.css) return withUnit(*result.css, unit);
      return std::nullopt;
    case StyleNode::Kind::choice:
      return interpolate(result.whenTrue, result.whenFalse, *result.css, unit);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> translateVariableValue(const VariablePtr& variable, StyleVarNaming& naming,
                                                  const std::optional<std::string>& unit,
                                                  const IsClientVariable& isClient) {
  // Colour is refused before raw() can record a name, and a null variable before isClient would
  // dereference it.
  if (!knownUnit(unit) || unit == std::optional<std::string>("color")) return std::nullopt;
  if (!variable || !isClient(*variable)) return std::nullopt;
  auto text = naming.raw(variable);
  if (!text) return std::nullopt;
  return withUnit(*text, unit);
}

}  // namespace tovik::web
