/*
 * Feeds oversized or self-multiplying input to the parser and the expression evaluator and checks
 * that the limits hold. The document cases are plain functions that throw on failure; one test
 * runs them in turn through runBounded and expects the text "ok" from each. The last test stays in
 * the test process and checks the cap on text length through the shared fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "base/tests/support/bounded_run.h"
#include "language/elements/tovik_root_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/parser/tovik_element_parser.h"
#include "language/tests/functions_test_support.h"
#include "language/values/tovik_text_limit.h"

namespace tovik::language {
namespace hostile_documents_test {

// Each case is generated here and run in a child process under a memory and CPU ceiling far
// above what the sound behaviour needs; a hang or a runaway allocation fails only its case.
struct HostileCase {
  const char* name;
  // Returns normally on success and throws on failure.
  std::function<void()> run;
};

// Throws instead of using a gtest check: a failure recorded inside the child process would not by
// itself reach the parent, which sees only the text runBounded returns.
void expect(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

// Walks with its own stack rather than by recursion, so a very deep tree cannot exhaust the call
// stack. The top element counts as one. The stack holds raw pointers, so the tree must not change
// during the walk.
std::size_t countElements(const TovikElement& top) {
  std::size_t count = 0;
  std::vector<const TovikElement*> pending{&top};
  while (!pending.empty()) {
    const TovikElement* element = pending.back();
    pending.pop_back();
    ++count;
    element->visitChildElements([&](const TovikElementPtr& child) { pending.push_back(child.get()); });
  }
  return count;
}

// Puts the separator between pieces only: "1" three times with "+" gives "1+1+1". The reserve
// avoids repeated regrowth for texts of many megabytes.
std::string repeated(const std::string& piece, std::size_t times, const std::string& separator) {
  std::string out;
  out.reserve((piece.size() + separator.size()) * times);
  for (std::size_t i = 0; i < times; ++i) {
    if (i) out += separator;
    out += piece;
  }
  return out;
}

void fanOutMacro() {
  // Each copy of the body holds three more usages of the macro.
  auto root = TovikElementParser::fromString("@M\n  Row\n    $M\n    $M\n    $M\n$M\n");
  // Every round of expansion triples the usages, so expansion can stop only by leaving some of
  // them unexpanded.
  expect(root->hasPendingUsages(), "the fan-out should stop at the budget");
  // The factor 3 leaves room above the budget, so this catches runaway growth and not a small
  // overshoot.
  expect(countElements(*root) < 3 * kTovikMaxExpandedElements, "the tree grew past the budget");
}

void manyImportsOnOneLine() {
  std::string line = "import";
  for (int i = 0; i < 100000; ++i) line += " part" + std::to_string(i);
  std::size_t loads = 0;
  // Answers at once with an empty optional, so no import brings in any text, and counts how often
  // it is asked.
  TovikImportLoader loader = [&](const std::string&) {
    ++loads;
    return base::makeReadyFuture(std::optional<std::string>());
  };
  base::EventLoop loop;
  auto future = TovikElementParser::asyncFromString(line + "\nBox\n", "main", loader);
  // The parse continues on the event loop, so the loop has to run before the future is checked and
  // read.
  loop.runUntilIdle();
  expect(future.isReady(), "the parse did not finish");
  // Imports past the limit must not stay marked as needed, or a caller that loads until none are
  // left would never finish.
  expect(!future.get()->isNeededLoadingImports(), "imports were left unloaded");
  expect(loads <= 1001, "more imports were loaded than the limit allows");
}

void hugeExpressionLine() {
  // 20 MB on one line: refused by its token count before any of its tree is built.
  const std::string text = "Text {" + repeated("1", 10'000'000, "+") + "}\n";
  auto root = TovikElementParser::fromString(text);
  const TovikElementPtr& element = root->children.at(0);
  // find returns a pointer that is null when the key is absent, so both the pointer and the
  // expression it points to are tested.
  const TovikExpressionContextPtr* expression = element->expressions().find(TovikParamKey(std::size_t(0)));
  expect(expression && *expression, "the expression was not kept");
  testing::ExpressionTestScope scope;
  bool refused = false;
  try {
    (void)(*expression)->prepare(scope);
  } catch (const TovikExpressionError&) {
    refused = true;
  }
  expect(refused, "the expression was not refused");
  const std::string kept = (*expression)->expressionText();
  // Counting the ones shows that the refused expression still carries its full source text.
  expect(std::count(kept.begin(), kept.end(), '1') == 10'000'000, "the expression text was not kept whole");
}

void deepSetInPath() {
  // This case runs without the fixture that normally registers the functions, and setIn has to
  // exist.
  registerBuiltinExpressionFunctions();
  testing::ExpressionTestScope scope;
  const std::string path = repeated("a", 50'000, ".");
  TovikValue result = testing::evaluateExpression(scope, "setIn({}, \"" + path + "\", 1)");
  expect(result.isMap(), "setIn gave no map");
  TovikValue node = result;
  std::size_t depth = 0;
  // Each path segment adds one map: "a.a.a" would give three nested maps around the value. The
  // loop must therefore pass 50,000 maps and end on the 1 that was written. `result` keeps the
  // whole chain alive while `node` moves down it.
  while (node.isMap()) {
    node = node.asMap()->get(TovikValue(std::string("a")));
    ++depth;
  }
  expect(depth == 50'000 && node == TovikValue(std::int64_t{1}), "setIn wrote the wrong place");
}

TEST(HostileDocuments, EachCaseEndsWithinItsBounds) {
  const std::vector<HostileCase> cases = {
      {"a macro that uses itself three times", fanOutMacro},
      {"100,000 imports on one line", manyImportsOnOneLine},
      {"a 20 MB one-line expression", hugeExpressionLine},
      {"setIn with a 50,000-segment path", deepSetInPath},
  };
  for (const HostileCase& c : cases) {
    // EXPECT lets the remaining cases run after one fails, and the name tells which one it was.
    EXPECT_EQ(bounded::runBounded(c.run, {.memoryMiB = 2048, .cpuSeconds = 120}), "ok") << c.name;
  }
}

class HostileTextGrowth : public testing::FunctionsTest {};

// Every way an expression makes a longer text stops at the same cap, failing its evaluation.
TEST_F(HostileTextGrowth, TextsStopAtTheCap) {
  // Nine million characters fit under the cap, but two such texts joined do not. The replacements
  // also reach about 18 million: an empty search text inserts 9,000,001 letters, and "aa" doubles
  // each "a".
  const std::string nine = "padLeft(\"\", 9000000, \"a\")";
  const std::vector<std::string> sources = {
      "replace(" + nine + ", \"\", \"b\")",
      nine + " + " + nine,
      "join([" + nine + ", " + nine + "], \"\")",
      "replace(" + nine + ", \"a\", \"aa\")",
      "padLeft(\"x\", 17000000, \"a\")",
  };
  for (const std::string& source : sources) {
    reports.clear();
    EXPECT_EQ(run(source), "null") << source;
    ASSERT_FALSE(reports.empty()) << source;
    EXPECT_NE(reports.back().find("Out of Memory"), std::string::npos) << reports.back();
  }
  // One character more than nine million still passes, so the failures above come from the size of
  // the result and not from the long operand.
  EXPECT_EQ(run("length(" + nine + " + \"b\")"), "9000001");
}

}  // namespace hostile_documents_test
}  // namespace tovik::language
