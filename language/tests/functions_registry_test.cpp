/*
 * Checks the function registry behind TovikExpressionContext: the order of names, replacement
 * under an existing name, lookup of unknown names, and the argument signatures. The registry is
 * reached through static calls and shared by the tests, so a test that swaps a function has to put
 * the original back. SetUp registers the built-ins before each test, which means registration runs
 * repeatedly in one process.
 */
#include <gtest/gtest.h>

#include "language/functions/tovik_builtin_function.h"
#include "language/tests/functions_test_support.h"

namespace tovik::language {
namespace {

using RegistryTest = testing::FunctionsTest;

TEST_F(RegistryTest, GroupsRegisterInTheirFixedOrder) {
  auto names = TovikExpressionContext::functionNames();
  const std::vector<std::string> text = {"print",   "plural",  "pick",    "lowerCase", "upperCase", "startsWith",
                                         "endsWith", "contains", "substring", "trim",   "length",    "replace",
                                         "slugify", "split",   "padLeft", "padRight",  "isEmpty"};
  ASSERT_GE(names.size(), text.size() + 20);
  // The 17 text functions come first. The next 20 names, positions 17 to 36, run from listOf to
  // toggleWhere, and round follows at 37.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 17), text);
  EXPECT_EQ(names[17], "listOf");
  EXPECT_EQ(names[36], "toggleWhere");
  EXPECT_EQ(names[37], "round");
  EXPECT_EQ(names.back(), "action");
  const std::vector<std::string> tail = {"map", "filter", "where", "any", "all", "reduce", "sortBy", "groupBy",
                                         "sumBy", "updateWhere", "now", "today", "dateKey", "startOfDay",
                                         "startOfWeek", "startOfMonth", "addDays", "daysBetween", "weekday",
                                         "parseDate", "formatDate", "series", "action"};
  EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<std::ptrdiff_t>(tail.size()), names.end()), tail);

  // SetUp has already registered the built-ins, so this is a repeat; it must neither add names
  // twice nor move them.
  registerBuiltinExpressionFunctions();
  EXPECT_EQ(TovikExpressionContext::functionNames(), names);
}

TEST_F(RegistryTest, ReplacingKeepsThePosition) {
  // Keeps the original alive while another function holds its name, so that it can be registered
  // again below.
  auto original = TovikExpressionContext::getFunction("trim");
  ASSERT_TRUE(original);
  EXPECT_EQ(original->className(), "_TrimFunction");
  // The replacement ignores its arguments and has no signature. Its fixed result shows that
  // evaluation uses the function registered now.
  TovikExpressionContext::registerFunction(std::make_shared<const TovikBuiltinFunction>(
      "trim", "TestTrim", std::nullopt, [](const TovikMap&, const std::string&) { return TovikValue("swapped"); }));
  // Position 9 is where trim stood before, so replacing does not move a name to the end.
  EXPECT_EQ(TovikExpressionContext::functionNames()[9], "trim");
  EXPECT_EQ(run("trim(\" a \")"), "\"swapped\"");
  // Without this, later tests in the same process could find the replacement under trim.
  TovikExpressionContext::registerFunction(original);
  EXPECT_EQ(run("trim(\" a \")"), "\"a\"");
  EXPECT_FALSE(TovikExpressionContext::hasFunction("nosuch"));
  EXPECT_EQ(TovikExpressionContext::getFunction("nosuch"), nullptr);
}

// acceptsArity takes the number of arguments, while argTypeAt counts positions from 0: the
// callback of reduce is its third argument. listOf accepts 40 arguments, where substring stops at
// 3. where reports the class name FilterFunction, and action has no signature at all, so callers
// must test signature() before using it.
TEST_F(RegistryTest, SignaturesDescribeArity) {
  auto substring = TovikExpressionContext::getFunction("substring")->signature();
  ASSERT_TRUE(substring);
  EXPECT_TRUE(substring->acceptsArity(2));
  EXPECT_TRUE(substring->acceptsArity(3));
  EXPECT_FALSE(substring->acceptsArity(4));
  auto reduce = TovikExpressionContext::getFunction("reduce")->signature();
  EXPECT_EQ(reduce->argTypeAt(2), TovikArgType::callback);
  EXPECT_EQ(reduce->argTypeAt(1), TovikArgType::any);
  EXPECT_TRUE(TovikExpressionContext::getFunction("listOf")->signature()->acceptsArity(40));
  EXPECT_EQ(toString(TovikArgType::collection), "TovikArgType.collection");
  EXPECT_EQ(TovikExpressionContext::getFunction("where")->className(), "FilterFunction");
  EXPECT_FALSE(TovikExpressionContext::getFunction("action")->signature());
}

}  // namespace
}  // namespace tovik::language
