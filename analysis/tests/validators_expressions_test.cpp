// The expression call rule and the variable rule.

#include <gtest/gtest.h>

#include "analysis/validators/expressions/expression_call_validator.h"
#include "analysis/validators/expressions/expression_variable_validator.h"

namespace tovik::analysis {
namespace {

namespace expressions_test {

// Runs one validator alone, without the rest of the document analysis. The source map is built
// from the same text that is validated, because offsets found in one text would give wrong lines
// and columns in another.
template <typename Validator>
std::vector<Diagnostic> run(const std::string& text) {
  std::vector<Diagnostic> list;
  Validator().validate(text, SourceMap::fromString(text), list);
  return list;
}

// Keeps the codes as a list, so a comparison covers their number and order, and an empty list
// stands for no findings.
std::vector<std::string> codesOf(const std::vector<Diagnostic>& list) {
  std::vector<std::string> codes;
  for (const Diagnostic& d : list) codes.push_back(d.code);
  return codes;
}

}  // namespace expressions_test

using expressions_test::codesOf;
using Calls = ExpressionCallValidator;
using Variables = ExpressionVariableValidator;

TEST(ExpressionCallValidator, UnknownFunctionsWithAndWithoutSuggestion) {
  auto list = expressions_test::run<Calls>("Text {summ(items)}");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].code, "unknown_function");
  EXPECT_EQ(list[0].message, "Unknown function 'summ'. Did you mean 'sum'?");
  EXPECT_EQ(list[0].messageRu,
            "Неизвестная функция “summ”: в TOVIK такой нет, и методов JavaScript здесь не существует.");
  // The range covers the function name without the brace or the parenthesis: "summ" runs from
  // column 6 to an exclusive end of 10.
  EXPECT_EQ(list[0].range.start.column, 6);
  EXPECT_EQ(list[0].range.end.column, 10);
  list = expressions_test::run<Calls>("Text {toUpperCase(x)}");
  ASSERT_EQ(list.size(), 1u);
  // Without a similar function name the question is left out, and the message ends after the name.
  EXPECT_EQ(list[0].message, "Unknown function 'toUpperCase'.");
  // Declared names are macros or callbacks.
  EXPECT_TRUE(expressions_test::run<Calls>("State @fmt: (x){x}\n  Text {fmt(1, 2, 3)}").empty());
  EXPECT_TRUE(expressions_test::run<Calls>("@Card title:x\n  Text {Card(1)}").empty());
}

TEST(ExpressionCallValidator, NamespaceMethods) {
  auto list = expressions_test::run<Calls>("Button onPressed:(){records.ad(\"notes\")}");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].code, "unknown_namespace_method");
  // "ad" is close enough to "add" to be suggested. "explode" below resembles nothing in its
  // namespace, so that message lists the available methods instead.
  EXPECT_EQ(list[0].message, "'records' has no method 'ad'. Did you mean 'add'?");
  EXPECT_EQ(list[0].messageRu, "У “records” нет метода “ad”. Возможно, имелось в виду “add”?");
  list = expressions_test::run<Calls>("Button onPressed:(){theme.explode()}");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].message, "'theme' has no method 'explode'. Available: set, toggle.");
  // Calls on a name that is not a known namespace, or on a longer path such as a.b.add, are left
  // alone.
  EXPECT_TRUE(expressions_test::run<Calls>("Text {row.whatever(1)} {a.b.add(1)}").empty());
}

TEST(ExpressionCallValidator, ArityAndArgumentKinds) {
  struct Case {
    std::string text;
    std::vector<std::string> codes;
    std::string message;
  };
  // The count takes in positional arguments alone: a trailing comma adds none, and a named one is
  // not counted, so sum(list: xs) is reported as 0. The kind check looks at an argument that is a
  // literal as a whole, which is why "a, b" in quotes is a string but "a" + b passes. A call whose
  // parenthesis is never closed gives no finding.
  const std::vector<Case> cases = {
      {"Text {sum(a, b, c)}", {"wrong_arity"}, "'sum' expects 1 argument(s), got 3."},
      {"Text {sum()}", {"wrong_arity"}, "'sum' expects 1 argument(s), got 0."},
      {"Text {max()}", {"wrong_arity"}, "'max' expects 1+ argument(s), got 0."},
      {"Text {map(xs)}",
       {"wrong_arity"},
       "'map' expects 2 argument(s), got 1 (arg 2 must be a callback `(x){…}`)."},
      {"Button onPressed:(){records.add()}",
       {"wrong_arity"},
       "'records.add' expects 1–2 argument(s), got 0."},
      {"Text {sum(xs,)}", {}, ""},
      {"Text {sum(max(a, b))}", {}, ""},
      {"Text {sum([1, 2], )}", {}, ""},
      {"Text {sum(list: xs)}", {"wrong_arity"}, "'sum' expects 1 argument(s), got 0."},
      {"Text {sum(\"a, b\")}", {"arg_type_mismatch"}, "'sum' expects a list for 'list', got a string."},
      {"Text {sum(\"a\" + b)}", {}, ""},
      {"Text {sum(12)}", {"arg_type_mismatch"}, "'sum' expects a list for 'list', got a number."},
      {"Text {map(xs, 3)}",
       {"arg_type_mismatch"},
       "'map' expects a callback `(x){…}` for 'fn', got a number."},
      {"Text {map(xs, (x){x})}", {}, ""},
      {"Text {map(xs, (x1){x})}", {}, ""},
      {"Text {sum(xs", {}, ""},
  };
  for (const Case& c : cases) {
    const auto list = expressions_test::run<Calls>(c.text);
    EXPECT_EQ(codesOf(list), c.codes) << c.text;
    // The message is compared for the first finding; the codes above already settle how many there
    // are.
    if (!list.empty()) {
      EXPECT_EQ(list[0].message, c.message) << c.text;
    }
  }
  const auto list = expressions_test::run<Calls>("Text {sum(12)}");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].messageRu, "“sum” ожидает список в аргументе “list”, а передан(а) число.");
  EXPECT_EQ(expressions_test::run<Calls>("Text {map(xs)}")[0].messageRu,
            "“map” ожидает аргументов: 2, а передано 1 (аргумент 2 должен быть колбэком `(x){…}`).");
}

TEST(ExpressionCallValidator, PositionalArgumentsSplitByDepth) {
  const std::string text = "f(a, g(b, c), [d, e], \"x, y\", k: v, )";
  // The 1 is the index of the opening parenthesis in "f(". Commas inside nested brackets or quotes
  // do not split, the named k: v is left out, and the empty piece after the last comma is dropped.
  const auto args = Calls::positionalArgs(text, 1);
  ASSERT_TRUE(args.has_value());
  EXPECT_EQ(*args, (std::vector<std::string>{"a", "g(b, c)", "[d, e]", "\"x, y\""}));
  // Brackets that never close give no value at all, which a caller can tell apart from an empty
  // argument list.
  EXPECT_FALSE(Calls::positionalArgs("f(a, (b", 1).has_value());
}

TEST(ExpressionVariableValidator, ScopesOfDeclarations) {
  const std::string text =
      "Column\n"
      "  State @x:{7}\n"
      "    Text {x}\n"
      "  Text {x}\n";
  const auto list = expressions_test::run<Variables>(text);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].code, "variable_out_of_scope");
  EXPECT_EQ(list[0].range.start.line, 3);
  EXPECT_EQ(list[0].range.start.column, 8);
  EXPECT_EQ(list[0].message,
            "'x' is declared on line 2, but a declaration is visible only to its CHILDREN — this read is on "
            "a sibling "
            "branch, so it renders the text \"x\" instead of the value. Nest this element under the "
            "declaration (or "
            "move the declaration up so it wraps both).");
  // Declared twice: no scope, and not unknown either.
  EXPECT_TRUE(expressions_test::run<Variables>(text + "Text \"@x\"\n").empty());
  // A top-level declaration line is seen everywhere.
  EXPECT_TRUE(expressions_test::run<Variables>("@count:1\nColumn\n  Text {count}\n").empty());
  // On a parameter line, the scope is the owner's subtree from that line on.
  const std::string parameterLine =
      "Column\n"
      "  Box {y}\n"
      "  Box\n"
      "    #decoration @y:3\n"
      "    Text {y}\n"
      "  Text {y}\n";
  const auto scoped = expressions_test::run<Variables>(parameterLine);
  ASSERT_EQ(codesOf(scoped), (std::vector<std::string>{"variable_out_of_scope", "variable_out_of_scope"}));
  EXPECT_EQ(scoped[0].range.start.line, 1);
  EXPECT_EQ(scoped[1].range.start.line, 5);
}

TEST(ExpressionVariableValidator, UnknownReads) {
  struct Case {
    std::string text;
    std::vector<std::string> codes;
  };
  // An assignment {goal = 2500} is not a read, but the comparison with == is. In a.b the head a is
  // looked up once, and b gives no finding of its own. Names supplied from elsewhere are accepted:
  // the parameter of a callback, or index and count under *Repeat. With an import, or inside an
  // @Card template, an undeclared name is not reported either.
  const std::vector<Case> cases = {
      {"Text {goal}", {"unknown_variable"}},
      {"Text {goal = 2500}", {}},
      {"Text {goal == 2500}", {"unknown_variable"}},
      {"Text {f(x: 1)}", {}},
      {"Text {a.b}", {"unknown_variable"}},
      {"Text {2px}", {}},
      {"Text {true} {null} {other} {records} {data}", {}},
      {"Text {index} {count}", {"unknown_variable", "unknown_variable"}},
      {"Column *Repeat\n  Text {index} {count}", {}},
      {"import \"a.tovik\"\nText {goal}", {}},
      {"@Card\n  Text {title}\n// note\n", {}},
      {"Text $\"${goal}\"", {"unknown_variable"}},
      {"Text {(item){item.name}}", {}},
      {"Text {'{goal}'}", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(codesOf(expressions_test::run<Variables>(c.text)), c.codes) << c.text;
  // count is a function as well as a possible variable name, so its message explains the missing
  // call instead of using the general wording checked below.
  const auto builtIn = expressions_test::run<Variables>("Text {count}");
  ASSERT_EQ(builtIn.size(), 1u);
  EXPECT_EQ(
      builtIn[0].message,
      "'count' is a built-in function and `{count}` does not call it; no variable 'count' is declared here "
      "either, so this renders the text \"count\". Call it (`count(…)`) or name the variable something "
      "else.");
  const auto plain = expressions_test::run<Variables>("Text {goal}");
  EXPECT_EQ(
      plain[0].message,
      "Unknown variable 'goal' — nothing in this file declares it, so the expression will render the text "
      "\"goal\" instead of a value. Declare it (`@goal:…`) or read it from a scope this file can see; a "
      "route "
      "screen does not inherit the router's variables.");
}

TEST(ExpressionVariableValidator, DollarSubscripts) {
  auto list = expressions_test::run<Variables>("@row:1\nText $row.items[0] end");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].code, "dollar_subscript");
  EXPECT_EQ(list[0].severity, DiagnosticSeverity::error);
  EXPECT_EQ(list[0].range.start.column, 5);
  // The token runs from the $ at column 5 through the closing bracket, 13 characters in all, so
  // the exclusive end is 18 and the word after it stays outside.
  EXPECT_EQ(list[0].range.end.column, 18);
  EXPECT_EQ(
      list[0].message,
      "`$row.items[0]` does not read an element: the `$` form takes the whole token as a variable NAME (it "
      "follows dots, not brackets), so nothing matches \"row.items[0]\" and the value is null — the widget "
      "renders EMPTY, with no error. Subscripts belong in an expression: `{row.items[0]}`.");
  // A bracket that is not closed on its own line is not taken as a subscript.
  EXPECT_TRUE(expressions_test::run<Variables>("@row:1\nText $row.items[\n0]").empty());
}

}  // namespace
}  // namespace tovik::analysis
