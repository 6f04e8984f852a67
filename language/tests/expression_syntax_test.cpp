/*
 * Pins down how token lists become trees and prepared values. A visitor prints each tree with full
 * brackets, so tables of source text can show the grouping as plain strings. Other tests cover the
 * choice between constant, live expression and callback, the lookup of names, input that makes
 * preparation throw, callback literals and cloning. The printer depends on the order of the
 * operator enum, which a test near the end fixes, and the packed token list is checked last.
 */
#include <gtest/gtest.h>

#include "language/expression/expression_visitor.h"
#include "language/functions/builtin_functions.h"
#include "language/tests/expression_test_scope.h"
#include "language/variables/tovik_callback_variable.h"

namespace tovik::language {
namespace {

using testing::ExpressionTestScope;
using testing::evaluateExpression;
using testing::prepareExpression;

const char* symbolOf(ExprBinaryOp op) {
  static const char* const kSymbols[] = {"+",  "-", "*",  "/",  "~/", "%", "==", "!=", "<",
                                         "<=", ">", ">=", "&&", "||", "??", "&", "|"};
  return kSymbols[static_cast<int>(op)];
}

// Prints a tree with every operation in brackets, so the grouping is visible.
class GroupingPrinter : public ExpressionVisitor<std::string> {
 public:
  // Texts get quotes so that a text "1" and the number 1 stay distinct in the expected strings.
  std::string literal(const TovikValue& value) override {
    return value.isText() ? "\"" + value.asText() + "\"" : tovikTextForm(value);
  }
  // The variable's identity is dropped: every variable prints as $var, so these trees show where a
  // variable is read but not which one.
  std::string readVariable(const TovikSubscribeVariablePtr&) override { return "$var"; }
  std::string readArgument(const std::string& name) override { return name; }
  std::string templateString(std::optional<std::string> body) override {
    return "$(" + body.value_or("") + ")";
  }
  std::string binary(ExprBinaryOp op, std::string l, std::string r) override {
    return "(" + l + " " + symbolOf(op) + " " + r + ")";
  }
  std::string conditional(std::string c, std::string t, std::string f) override {
    return "(" + c + " ? " + t + " : " + f + ")";
  }
  std::string subscript(std::string t, std::string i) override { return "(" + t + "[" + i + "])"; }
  std::string assign(const TovikSubscribeVariablePtr&, std::string v) override { return "($var = " + v + ")"; }
  std::string increment(const TovikSubscribeVariablePtr&) override { return "$var++"; }
  std::string decrement(const TovikSubscribeVariablePtr&) override { return "$var--"; }
  std::string invokeVariable(const TovikSubscribeVariablePtr&, std::vector<std::string> p, Named) override {
    return "$var(" + std::to_string(p.size()) + ")";
  }
  std::string call(const std::string& name, std::vector<std::string> positional, Named named) override {
    std::string out = name + "(";
    for (std::size_t i = 0; i < positional.size(); ++i) out += (i ? ", " : "") + positional[i];
    for (const auto& [n, v] : named) out += ", " + n + ": " + v;
    return out + ")";
  }
  std::string unsupported(const std::string& what) override { return "<" + what + ">"; }
};

// Prepares the source, walks its statements with the printer and joins the results with "; ". The
// options are taken by value, so forcing hasArguments leaves the caller's copy alone. A source
// without statements gives an empty string, as the row "a : b" expects.
std::string grouping(ExpressionTestScope& scope, const std::string& source,
                     TovikExpressionOptions options = {}) {
  options.hasArguments = true;  // keep the trees rather than folding them to constants
  auto prepared = prepareExpression(scope, source, options);
  GroupingPrinter printer;
  auto trees = prepared.context->acceptStatements(printer);
  std::string out;
  for (const auto& tree : trees) out += (out.empty() ? "" : "; ") + tree;
  return out;
}

class ExpressionSyntaxTest : public ::testing::Test {
 protected:
  void SetUp() override { registerBuiltinExpressionFunctions(); }
  ExpressionTestScope scope;
};

// The scope is empty here, so a name such as a or n resolves to its own text and prints in quotes.
TEST_F(ExpressionSyntaxTest, PlacementRulesGroupAsTheTableOfConsequencesSays) {
  struct Case {
    const char* written;
    const char* groupsAs;
  };
  // Neighbouring operands without an operator are joined by +, which is why "foo(1)", with no
  // function foo, becomes "foo" + 1. Negation turns into a comparison with true that reaches over
  // arithmetic but stops at &&: "!a + 1" is true != (a + 1), yet "!a && b" negates a alone. Unary
  // minus is a subtraction from 0 that takes in a following product, so "-a * b" is 0 - (a * b).
  // The operators & and | share one level and group from the left, as do == and the ordering
  // comparisons.
  const Case cases[] = {
      {"a - b - c", "((\"a\" - \"b\") - \"c\")"},
      {"a - b * c - d", "((\"a\" - (\"b\" * \"c\")) - \"d\")"},
      {"a * b + c * d", "((\"a\" * \"b\") + (\"c\" * \"d\"))"},
      {"!a && b", "((true != \"a\") && \"b\")"},
      {"!a + 1", "(true != (\"a\" + 1))"},
      {"a ?? b || c", "((\"a\" ?? \"b\") || \"c\")"},
      {"c ? x + 1 : y", "(\"c\" ? (\"x\" + 1) : \"y\")"},
      {"a ? b : c ? d : e", "(\"a\" ? \"b\" : (\"c\" ? \"d\" : \"e\"))"},
      {"a ? b ? c : d : e", "(\"a\" ? (\"b\" ? \"c\" : \"d\") : \"e\")"},
      {"a[0][1] + 2", "(((\"a\"[0])[1]) + 2)"},
      {"a * b c", "(\"a\" * (\"b\" + \"c\"))"},
      {"a b * c", "(\"a\" + (\"b\" * \"c\"))"},
      {"a * -b", "(\"a\" * (0 - \"b\"))"},
      {"-a * b", "(0 - (\"a\" * \"b\"))"},
      {"a - -b", "(\"a\" - (0 - \"b\"))"},
      {"a, b", "(\"a\" + \"b\")"},
      {"a[0] b", "(\"a\"[0])"},
      {"a ^ b", "(\"a\" + (\"^\" + \"b\"))"},
      {"a ~/ b % c", "((\"a\" ~/ \"b\") % \"c\")"},
      {"a <= b == c >= d", "(((\"a\" <= \"b\") == \"c\") >= \"d\")"},
      {"a | b & c", "((\"a\" | \"b\") & \"c\")"},
      {"[1, 2][0]", "(listOf(1, 2)[0])"},
      {"[\"a\": 1, b: 2]", "mapOf(\"a\", 1, \"b\", 2)"},
      {"[:]", "mapOf()"},
      {"[]", "listOf()"},
      {"upperCase(a)", "upperCase(\"a\")"},
      {"pick(1, 2,)", "pick(1, 2)"},
      {"plural(n, one: 1, other: 2)", "plural(\"n\", one: 1, other: 2)"},
      {"foo(1)", "(\"foo\" + 1)"},
      {"a; b", "\"a\"; \"b\""},
      {"a : b", ""},
      {"~ a", "<_TildaOperatorNode>"},
  };
  for (const auto& c : cases) EXPECT_EQ(grouping(scope, c.written), c.groupsAs) << c.written;
}

TEST_F(ExpressionSyntaxTest, AssignmentsAndTemplatesGroupAroundVariables) {
  scope.variable("x", std::int64_t{1});
  scope.variable("y", std::int64_t{1});
  EXPECT_EQ(grouping(scope, "x = a + 1"), "($var = (\"a\" + 1))");
  // A chained assignment and an assignment to a number both reach the visitor as unsupported
  // nodes, not as nested assignments.
  EXPECT_EQ(grouping(scope, "x = y = 1"), "<assign:_AssignmentOperatorNode>");
  EXPECT_EQ(grouping(scope, "1 = 2"), "<assign:_ValueNode>");

  // $"x${a}y" reaches the compiler as text pieces around a braced group.
  TovikExpressionOptions templated;
  templated.isTemplate = true;
  auto context = TovikExpressionContext::create(templated);
  for (const char* t : {"x", "{", "a", "}", "y"}) context->appendToken(t);
  // Preparation builds the tree that acceptRoot walks, so it has to come first.
  context->prepare(scope);
  GroupingPrinter printer;
  // The template pieces are joined like neighbouring operands and nest to the right: "a" + "y" is
  // formed first, then "x" is put in front.
  EXPECT_EQ(context->acceptRoot(printer).value_or("none"), "(\"x\" + (\"a\" + \"y\"))");
}

TEST_F(ExpressionSyntaxTest, PreparationDecidesBetweenConstantLiveExpressionAndCallback) {
  // Nothing here reads a variable, so the result is the finished number and not an expression.
  EXPECT_TRUE(prepareExpression(scope, "2 * 21").result.identical(TovikValue(42)));
  auto count = scope.variable("count", std::int64_t{3});
  auto live = prepareExpression(scope, "count + 1");
  // Reading a variable keeps the expression live: the result wraps the very context that was
  // prepared, and that context lists the variable among those it reads.
  EXPECT_EQ(live.result.objectAs<TovikExpressionContext>(), live.context);
  ASSERT_EQ(live.context->readVariables().size(), 1u);
  EXPECT_EQ(live.context->readVariables()[0], count);

  // A statement that changes a variable is handed back as a callback, so the variable still holds
  // 3 after preparation.
  auto increment = prepareExpression(scope, "count++").result.objectAs<TovikCallbackVariable>();
  ASSERT_TRUE(increment);
  EXPECT_EQ(count->value(), TovikValue(3));  // not run at mount
  auto reset = prepareExpression(scope, "count = 0").result.objectAs<TovikCallbackVariable>();
  ASSERT_TRUE(reset);
  // Two statements form one callback with an entry for each, even though both are plain texts
  // without any effect.
  auto two = prepareExpression(scope, "a; b").result.objectAs<TovikCallbackVariable>();
  ASSERT_TRUE(two);
  EXPECT_EQ(two->callbacks().size(), 2u);

  // A call to an action is neither folded nor turned into a callback; the context itself comes
  // back and runs when evaluated.
  auto action = prepareExpression(scope, "action(\"save\")");
  EXPECT_EQ(action.result.objectAs<TovikExpressionContext>(), action.context);
  EXPECT_TRUE(prepareExpression(scope, "").result.isNone());
  EXPECT_TRUE(prepareExpression(scope, "a : b").result.isNone());
}

// An unknown name falls back to its own text, while a declared name without a value gives none. A
// known plain value is read with or without the leading $, so with n = 5 both "n * 2" and "$n + 1"
// calculate, giving 10 and 6.
TEST_F(ExpressionSyntaxTest, NamesResolveAgainstTheScope) {
  EXPECT_EQ(evaluateExpression(scope, "title"), TovikValue("title"));
  scope.declared["empty"] = true;
  EXPECT_TRUE(evaluateExpression(scope, "empty").isNone());
  scope.values["n"] = std::int64_t{5};
  EXPECT_TRUE(evaluateExpression(scope, "n * 2").identical(TovikValue(10)));
  EXPECT_EQ(evaluateExpression(scope, "$n + 1"), TovikValue(6));
  EXPECT_EQ(evaluateExpression(scope, "foo(1)"), TovikValue("foo1"));
}

TEST_F(ExpressionSyntaxTest, MalformedListsFailPreparation) {
  EXPECT_THROW(prepareExpression(scope, "a * * b"), TovikExpressionError);
  EXPECT_THROW(prepareExpression(scope, "n++"), TovikExpressionError);  // n is no variable
  EXPECT_THROW(prepareExpression(scope, "a )"), TovikExpressionError);
  // Any exception type is accepted here, because a malformed number may raise something other than
  // TovikExpressionError.
  EXPECT_ANY_THROW(prepareExpression(scope, "1.5s"));
  // The long chain of 5001 terms and the 300 nested callbacks are well formed, so their size alone
  // has to make preparation throw. The 500 brackets are left unclosed as well.
  std::string deep(500, '(');
  EXPECT_THROW(prepareExpression(scope, deep + "1"), TovikExpressionError);
  std::string chain = "1";
  for (int i = 0; i < 5000; ++i) chain += " + 1";
  EXPECT_THROW(prepareExpression(scope, chain), TovikExpressionError);
  std::string callbacks;
  for (int i = 0; i < 300; ++i) callbacks += "(x){";
  callbacks += "x";
  for (int i = 0; i < 300; ++i) callbacks += "}";
  EXPECT_THROW(prepareExpression(scope, callbacks), TovikExpressionError);
}

TEST_F(ExpressionSyntaxTest, CallbackLiteralsBecomeCallbackValues) {
  auto prepared = prepareExpression(scope, "(x){ x * 2 }");
  auto callback = prepared.result.objectAs<TovikCallbackVariable>();
  ASSERT_TRUE(callback);
  EXPECT_EQ(callback->argumentNames(), std::vector<std::string>{"x"});
  // Arguments are passed by name in a map: x is 21, and the body x * 2 gives 42.
  auto map = std::make_shared<TovikMap>();
  map->set("x", std::int64_t{21});
  EXPECT_EQ(callback->call(map), TovikValue(42));
  // Not all names: a group.
  scope.values["a"] = std::int64_t{1};
  scope.values["b"] = std::int64_t{2};
  EXPECT_EQ(evaluateExpression(scope, "(a + b) * 2"), TovikValue(6));
}

TEST_F(ExpressionSyntaxTest, DeepCloneCopiesTokensButNotPreparation) {
  auto prepared = prepareExpression(scope, "1 + 2", {.argumentNames = {"i"}, .hasArguments = false, .isTemplate = false, .ownArgumentNames = std::nullopt});
  prepared.context->setSource("a.tovik", 12);
  auto copy = prepared.context->deepClone();
  EXPECT_EQ(copy->tokens(), prepared.context->tokens());
  EXPECT_EQ(copy->argumentNames(), std::vector<std::string>{"i"});
  EXPECT_EQ(copy->sourceOffset(), std::optional<std::int64_t>(12));
  // The copy carries tokens, argument names and offset but no statements, so it must be prepared
  // on its own before its tree can be walked.
  EXPECT_TRUE(copy->statements().empty());
  EXPECT_EQ(prepared.context->toString(), "TovikExpressionContext");
}

TEST(ExprBinaryOpTest, MembersKeepTheirOrderAndTextForm) {
  EXPECT_EQ(toString(ExprBinaryOp::add), "ExprBinaryOp.add");
  // The text form differs from the enumerator because "and" is a reserved word in C++ and cannot
  // name one.
  EXPECT_EQ(toString(ExprBinaryOp::logicalAnd), "ExprBinaryOp.and");
  EXPECT_EQ(toString(ExprBinaryOp::bitOr), "ExprBinaryOp.bitOr");
  // Fixes the position that symbolOf counts on when it indexes its table.
  EXPECT_EQ(static_cast<int>(ExprBinaryOp::ifNull), 14);
}

}  // namespace
}  // namespace tovik::language

namespace tovik::language {
namespace {

// Tokens packed in one block read back as written through growth, joins, copies and trimming,
// empty tokens included.
TEST(ExpressionTokenList, KeepsEveryTokenThroughGrowthJoinsAndCopies) {
  TovikTokenList list;
  std::vector<std::string> expected;
  for (int i = 0; i < 300; ++i) {
    // Every seventh token is empty, the first included; the others vary in length through i % 23,
    // so token 30 is "t30" followed by seven x.
    std::string token = i % 7 == 0 ? std::string() : "t" + std::to_string(i) + std::string(i % 23, 'x');
    list.push_back(token);
    expected.push_back(token);
  }
  // Extends the last token and adds no new one: "t299" becomes "t299 tail" and the size stays 300.
  list.appendToBack(" tail");
  expected.back() += " tail";
  // Copied before the list is shrunk, so the comparison below shows that equality looks at the
  // tokens and not at spare capacity.
  TovikTokenList copy = list;
  list.shrinkToFit();
  EXPECT_EQ(list.toVector(), expected);
  EXPECT_EQ(copy, list);
  EXPECT_EQ(list.back(), expected.back());
  // Growing the copy must leave the list as it was; the two hold separate tokens from here on.
  copy.push_back("more");
  EXPECT_FALSE(copy == list);
  TovikTokenList moved = std::move(copy);
  EXPECT_EQ(moved.size(), expected.size() + 1);
  // The old size, 300, is the index of the one token added to the copy.
  EXPECT_EQ(moved[expected.size()], "more");
  EXPECT_TRUE(TovikTokenList().empty());
  EXPECT_EQ(TovikTokenList(), TovikTokenList());
}

}  // namespace
}  // namespace tovik::language
