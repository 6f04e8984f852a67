/*
 * Turns an expression that depends on a container's width into CSS: a container condition, a
 * ladder of conditional values, or a length in `cqi`. translateContainerExpr sends the
 * expression's one statement through ContainerTranslator, which works from the leaves up and gives
 * each part as a CNode. A width variable enters as `100cqi`; comparing it makes a condition, a
 * conditional on that makes a choice, and arithmetic wraps lengths in `calc()` or goes into the
 * arms of a choice. A part with no CSS form becomes untranslatable, which spreads to everything
 * built on it and ends as an empty result.
 */
#include "web/reactive/container_expr.h"

#include <cstdio>

#include "language/expression/tovik_expression_context.h"
#include <algorithm>

#include "language/expression/tovik_expression_function.h"
#include "web/number_text.h"

namespace tovik::web {

using language::ExprBinaryOp;
using language::TovikValue;

namespace {

// The result for one part of the expression. `kind` decides which of the other fields mean
// anything, so check it before reading them. A fresh node is untranslatable, so a forgotten kind
// is refused and not mistaken for a value.
struct CNode {
  enum class Kind { number, constant, length, comparison, choice, untranslatable } kind = Kind::untranslatable;
  double number = 0;
  TovikValue value;  // constant, or a real's own number for "own text"
  std::string css;   // length
  ContainerCondition comparison;
  TovikValue fallback;  // choice fallback, a number or a length text
  // Ordered from the innermost conditional to the outermost.
  std::vector<ContainerBranchCase> branches;
};

CNode untranslatable() { return {}; }
// Keeps the original value beside the double so that an integer is still an integer when it is
// written out. Computed numbers have no original and become reals: 2 + 3 is kept as 5.0.
CNode numberNode(double n, TovikValue original = {}) {
  CNode node;
  node.kind = CNode::Kind::number;
  node.number = n;
  node.value = original.isNone() ? TovikValue(n) : original;
  return node;
}
CNode lengthNode(std::string css) {
  CNode node;
  node.kind = CNode::Kind::length;
  node.css = std::move(css);
  return node;
}

bool isNumberValue(const TovikValue& value) { return value.isInt() || value.isReal(); }
double numberOf(const TovikValue& value) {
  return value.isInt() ? static_cast<double>(value.asInt()) : value.asReal();
}

// The number's own shortest text, a real with an integral value keeping ".0".
std::string ownText(const CNode& node) {
  if (node.value.isInt()) return std::to_string(node.value.asInt());
  return pointZeroNumberText(node.number);
}

// A number counts as pixels here. A `calc()` is reduced to its parentheses, so it can go inside
// another one and still be worked out first: `calc(100cqi - 20px)` becomes `(100cqi - 20px)`, and
// doubling it gives `calc((100cqi - 20px) * 2)`. The cut assumes that the last character closes
// the opening `calc(`, which holds for the texts arithmetic builds.
std::optional<std::string> asLength(const CNode& node) {
  if (node.kind == CNode::Kind::length) {
    if (node.css.starts_with("calc(")) return "(" + node.css.substr(5, node.css.size() - 6) + ")";
    return node.css;
  }
  if (node.kind == CNode::Kind::number) return containerPx(node.number);
  return std::nullopt;
}

// The way back from armOf. An arm is stored as a plain value in which a length is just text, so
// text is read as a length again.
CNode fromArm(const TovikValue& arm) {
  if (isNumberValue(arm)) return numberNode(numberOf(arm), arm);
  if (arm.isText()) return lengthNode(arm.asText());
  CNode node;
  node.kind = CNode::Kind::constant;
  node.value = arm;
  return node;
}

// Conditions, choices and untranslatable parts have no single value and give nothing. This is why
// a conditional nested in the true arm of another is refused, while one in the false arm extends
// the ladder.
std::optional<TovikValue> armOf(const CNode& node) {
  if (node.kind == CNode::Kind::number) return node.value;
  if (node.kind == CNode::Kind::length) return TovikValue(node.css);
  if (node.kind == CNode::Kind::constant) return node.value;
  return std::nullopt;
}

ContainerValue branchValue(const TovikValue& value) { return value; }

TovikValue valueOfBranch(const ContainerValue& value) { return value; }

// Each method gets its operands already translated and only combines them. The set of width
// variables is held by reference and has to outlive the translator.
class ContainerTranslator : public language::ExpressionVisitor<CNode> {
 public:
  explicit ContainerTranslator(const VariableSet& widths) : widths_(widths) {}

  CNode literal(const TovikValue& value) override {
    if (isNumberValue(value)) return numberNode(numberOf(value), value);
    CNode node;
    node.kind = CNode::Kind::constant;
    node.value = value;
    return node;
  }
  CNode readVariable(const language::TovikSubscribeVariablePtr& variable) override {
    // Variables are matched by identity, not by name. `100cqi` is the full inline size of the
    // query container, so it stands for the width itself.
    if (widths_.contains(variable.get())) return lengthNode("100cqi");
    return untranslatable();
  }
  CNode readArgument(const std::string&) override { return untranslatable(); }
  CNode templateString(std::optional<CNode>) override { return untranslatable(); }
  CNode binary(ExprBinaryOp op, CNode left, CNode right) override {
    // Comparisons that compare() turns down go on to arithmetic, which has no rule for them and
    // returns untranslatable.
    if (auto comparison = compare(op, left, right)) return *comparison;
    return arithmetic(op, left, right);
  }
  CNode conditional(CNode condition, CNode whenTrue, CNode whenFalse) override {
    // Only a width condition can choose between arms in CSS; a constant or any other condition is
    // refused.
    if (condition.kind != CNode::Kind::comparison) return untranslatable();
    auto value = armOf(whenTrue);
    if (!value) return untranslatable();
    ContainerBranchCase branch{condition.comparison.query, condition.comparison.negated,
                               condition.comparison.probe, condition.comparison.negatedProbe,
                               branchValue(*value)};
    CNode node;
    node.kind = CNode::Kind::choice;
    if (whenFalse.kind == CNode::Kind::choice) {
      node.fallback = whenFalse.fallback;
      node.branches = whenFalse.branches;
    } else if (auto fallback = armOf(whenFalse)) {
      node.fallback = *fallback;
    } else {
      return untranslatable();
    }
    // The outer condition goes last so that it wins where the last match counts. For `w < 400 ? 1
    // : w < 800 ? 2 : 3` the fallback is 3 and the branches are 2 below 800, then 1 below 400. A
    // width of 300 matches both, and the later one gives the correct 1.
    node.branches.push_back(branch);
    return node;
  }
  CNode subscript(CNode, CNode) override { return untranslatable(); }
  CNode assign(const language::TovikSubscribeVariablePtr&, CNode) override { return untranslatable(); }
  CNode increment(const language::TovikSubscribeVariablePtr&) override { return untranslatable(); }
  CNode decrement(const language::TovikSubscribeVariablePtr&) override { return untranslatable(); }
  CNode invokeVariable(const language::TovikSubscribeVariablePtr&, std::vector<CNode>, Named) override {
    return untranslatable();
  }
  // Two routes: a listed function whose arguments are all constant is run right here, and `min`,
  // `max` or `clamp` over the width becomes the CSS function of that name. Named arguments rule
  // out both.
  CNode call(const std::string& name, std::vector<CNode> positional, Named named) override {
    static const std::vector<std::string> foldable = {"length", "abs",     "round", "floor", "ceil", "toFixed",
                                                      "indexOf", "count", "min",   "max",   "clamp"};
    // Starts false for a call without arguments, so such a call is not folded.
    bool constantArguments = !positional.empty();
    for (const auto& argument : positional) {
      if (argument.kind != CNode::Kind::number && argument.kind != CNode::Kind::constant) constantArguments = false;
    }
    if (named.empty() && constantArguments &&
        std::find(foldable.begin(), foldable.end(), name) != foldable.end()) {
      if (auto function = language::TovikExpressionContext::getFunction(name)) {
        // The function runs during translation and may throw on unsuitable arguments. That makes
        // this part untranslatable and does not stop the compile.
        try {
          language::TovikMap arguments;
          for (std::size_t i = 0; i < positional.size(); ++i)
            arguments.set(TovikValue(static_cast<std::int64_t>(i)), positional[i].value);
          TovikValue result = function->call(arguments);
          // A result that is not a number falls through to the checks below.
          if (isNumberValue(result)) return numberNode(numberOf(result), result);
        } catch (const std::exception&) {
          return untranslatable();
        }
      }
    }
    if (!named.empty() || (name != "min" && name != "max" && name != "clamp")) return untranslatable();
    // `clamp` needs exactly three arguments; `min` and `max` need at least two.
    if (name == "clamp" ? positional.size() != 3 : positional.size() < 2) return untranslatable();
    std::vector<std::string> texts;
    bool readsWidth = false;
    for (const auto& argument : positional) {
      if (argument.kind == CNode::Kind::length) {
        texts.push_back(argument.css);
        if (argument.css.find("cqi") != std::string::npos) readsWidth = true;
      } else if (argument.kind == CNode::Kind::number) {
        texts.push_back(containerPx(argument.number));
      } else {
        return untranslatable();
      }
    }
    // Without `cqi` in an argument the result would not follow the container, so there is nothing
    // to gain from a CSS function.
    if (!readsWidth) return untranslatable();
    // The expression puts the value first, CSS puts it between its bounds: `clamp(w, 100, 300)`
    // becomes `clamp(100px, 100cqi, 300px)`.
    if (name == "clamp") texts = {texts[1], texts[0], texts[2]};
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) joined += (i ? ", " : "") + texts[i];
    return lengthNode(name + "(" + joined + ")");
  }
  CNode unsupported(const std::string&) override { return untranslatable(); }

 private:
  // Accepts only the bare width against a number. `w - 20 < 400` is turned down, because its left
  // side is a `calc()` and not exactly `100cqi`.
  std::optional<CNode> compare(ExprBinaryOp op, const CNode& left, const CNode& right) {
    if (op != ExprBinaryOp::lt && op != ExprBinaryOp::lte && op != ExprBinaryOp::gt && op != ExprBinaryOp::gte)
      return std::nullopt;
    double n;
    if (left.kind == CNode::Kind::length && left.css == "100cqi" && right.kind == CNode::Kind::number) {
      n = right.number;
    } else if (right.kind == CNode::Kind::length && right.css == "100cqi" && left.kind == CNode::Kind::number) {
      n = left.number;
      // The number is on the left, so the operator is mirrored to put the width first: `400 > w`
      // is handled as `w < 400`.
      if (op == ExprBinaryOp::lt)
        op = ExprBinaryOp::gt;
      else if (op == ExprBinaryOp::gt)
        op = ExprBinaryOp::lt;
      else if (op == ExprBinaryOp::lte)
        op = ExprBinaryOp::gte;
      else
        op = ExprBinaryOp::lte;
    } else {
      return std::nullopt;
    }
    CNode node;
    node.kind = CNode::Kind::comparison;
    ContainerCondition& c = node.comparison;
    // `min-width` and `max-width` include their limit, so a strict comparison moves it by 0.02, a
    // step that survives the two decimals of containerPx. `w < 400` gives `max-width: 399.98px`,
    // its opposite `min-width: 400px`, and the sample widths 399, where it holds, and 400, where
    // it does not.
    switch (op) {
      case ExprBinaryOp::lt:
        c = {"max-width: " + containerPx(n - 0.02), "min-width: " + containerPx(n), n - 1, n};
        break;
      case ExprBinaryOp::lte:
        c = {"max-width: " + containerPx(n), "min-width: " + containerPx(n + 0.02), n, n + 1};
        break;
      case ExprBinaryOp::gt:
        c = {"min-width: " + containerPx(n + 0.02), "max-width: " + containerPx(n), n + 1, n};
        break;
      // Only `gte` gets here, as the check at the top lets just four operators through.
      default:
        c = {"min-width: " + containerPx(n), "max-width: " + containerPx(n - 0.02), n, n - 1};
        break;
    }
    return node;
  }

  CNode arithmetic(ExprBinaryOp op, const CNode& left, const CNode& right) {
    // Has to come first: a choice has no length form, so the rules below would refuse it.
    if (left.kind == CNode::Kind::choice || right.kind == CNode::Kind::choice) return ladder(op, left, right);
    if (left.kind == CNode::Kind::number && right.kind == CNode::Kind::number) {
      double a = left.number, b = right.number;
      if (op == ExprBinaryOp::add) return numberNode(a + b);
      if (op == ExprBinaryOp::sub) return numberNode(a - b);
      if (op == ExprBinaryOp::mul) return numberNode(a * b);
      // A zero divisor is refused here, and again below for a length divided by a number.
      if (op == ExprBinaryOp::div && b != 0) return numberNode(a / b);
      return untranslatable();
    }
    // Sums and differences need a unit on both sides, so a plain number becomes pixels: `w - 20`
    // gives `calc(100cqi - 20px)`.
    auto l = asLength(left);
    auto r = asLength(right);
    std::string text;
    if (op == ExprBinaryOp::add && l && r) {
      text = *l + " + " + *r;
    } else if (op == ExprBinaryOp::sub && l && r) {
      text = *l + " - " + *r;
    } else if (op == ExprBinaryOp::mul && left.kind == CNode::Kind::length && right.kind == CNode::Kind::number) {
      // A factor or divisor must stay without a unit, hence its own text and not the pixel form:
      // `w * 2` gives `calc(100cqi * 2)`. Two lengths cannot be multiplied in `calc()`, so that
      // case is refused.
      text = *l + " * " + ownText(right);
    } else if (op == ExprBinaryOp::mul && right.kind == CNode::Kind::length && left.kind == CNode::Kind::number) {
      text = *r + " * " + ownText(left);
    } else if (op == ExprBinaryOp::div && left.kind == CNode::Kind::length && right.kind == CNode::Kind::number &&
               right.number != 0) {
      text = *l + " / " + ownText(right);
    } else {
      return untranslatable();
    }
    return lengthNode("calc(" + text + ")");
  }

  // Applies an operation to every arm of a choice, so `(w < 400 ? 10 : 20) * 2` becomes a choice
  // between 20 and 40. Two choices would need each pair of their conditions combined, so they are
  // refused.
  CNode ladder(ExprBinaryOp op, const CNode& left, const CNode& right) {
    if (left.kind == CNode::Kind::choice && right.kind == CNode::Kind::choice) return untranslatable();
    bool choiceLeft = left.kind == CNode::Kind::choice;
    const CNode& choice = choiceLeft ? left : right;
    const CNode& other = choiceLeft ? right : left;
    auto combine = [&](const TovikValue& arm) -> std::optional<TovikValue> {
      CNode armNode = fromArm(arm);
      // Keeps the operands in their written order, since subtraction and division depend on it:
      // 100 minus a choice of 20 or 40 has to give 80 or 60.
      CNode result = choiceLeft ? arithmetic(op, armNode, other) : arithmetic(op, other, armNode);
      return armOf(result);
    };
    CNode node;
    node.kind = CNode::Kind::choice;
    auto fallback = combine(choice.fallback);
    if (!fallback) return untranslatable();
    node.fallback = *fallback;
    for (const auto& branch : choice.branches) {
      auto value = combine(valueOfBranch(branch.value));
      // One arm that cannot be worked out refuses the whole ladder; leaving it out would give the
      // fallback at widths where its condition holds.
      if (!value) return untranslatable();
      // The copy keeps the conditions and sample widths, and the order of branches stays the same;
      // only the value changes.
      ContainerBranchCase copy = branch;
      copy.value = branchValue(*value);
      node.branches.push_back(copy);
    }
    return node;
  }

  const VariableSet& widths_;
};

}  // namespace

// Rounds to two decimals and drops them only when both are zero: 400 gives `400px`, 12.5 gives
// `12.50px`. A tiny negative such as -0.001 rounds to `-0.00`, which is cut to `-0` and then
// written as `0px`.
std::string containerPx(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  if (text.ends_with(".00")) text.resize(text.size() - 3);
  if (text == "-0") text = "0";
  return text + "px";
}

std::string frozenWidthReadMessage(const std::string& parameter) {
  return "the width behind `" + parameter +
         ":` cannot become CSS — the value is fixed at the widest layout. A container query needs a literal threshold "
         "and `calc()` a linear width; compare the width to a number, or drive the value from a variable the runtime "
         "sets.";
}

std::optional<ContainerExpr> translateContainerExpr(const language::TovikExpressionContext& expression,
                                                    const VariableSet& widthVariables) {
  // Several statements, or none, have no single value to translate.
  if (expression.statements().size() != 1) return std::nullopt;
  ContainerTranslator translator(widthVariables);
  CNode result = language::acceptExpression(expression.statements().front(), translator);
  switch (result.kind) {
    case CNode::Kind::choice:
      return ContainerBranch{result.fallback, result.branches};
    case CNode::Kind::comparison:
      return result.comparison;
    case CNode::Kind::length:
      return ContainerLength{result.css};
    // Plain numbers and constants end here with the untranslatable ones: they do not depend on the
    // width and need no container CSS.
    default:
      return std::nullopt;
  }
}

}  // namespace tovik::web
