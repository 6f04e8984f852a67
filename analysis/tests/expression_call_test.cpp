/*
 * Checks which pieces of a text are taken for function calls and at which UTF-16 offsets. Strings
 * and comments hide calls, while template placeholders expose them again.
 */
#include "analysis/diagnostics/expression_call.h"

#include <gtest/gtest.h>

namespace tovik::analysis {
namespace {

std::vector<std::string> forms(std::string_view text) {
  std::vector<std::string> out;
  for (const ExpressionCall& call : expressionCallsIn(text)) out.push_back(call.toString());
  return out;
}

TEST(ExpressionCalls, OffsetsOfPlainCalls) {
  const auto calls = expressionCallsIn("sum(1)");
  ASSERT_EQ(calls.size(), 1u);
  // The numbers are the start, the end of the name and the opening parenthesis, the last two equal
  // when no space lies between.
  EXPECT_EQ(calls[0], (ExpressionCall{"sum", false, std::nullopt, 0, 3, 3}));
  EXPECT_EQ(expressionCallsIn("sum (1)")[0].openParen, 4);
  EXPECT_EQ(expressionCallsIn("sum\t(1)")[0].openParen, 4);
  EXPECT_TRUE(expressionCallsIn("sum\n(1)").empty());
  // The second argument is added to the offsets, for text cut from a larger document.
  EXPECT_EQ(expressionCallsIn("sum(1)", 100)[0].start, 100);
  // UTF-16 offsets after an emoji and Cyrillic text.
  const auto after = expressionCallsIn("😀 ж sin(x)");
  ASSERT_EQ(after.size(), 1u);
  // The emoji takes two units, then space, letter and space one each: 5.
  EXPECT_EQ(after[0].start, 5);
}

TEST(ExpressionCalls, WhatCountsAsACall) {
  EXPECT_EQ(forms("records.add(x)"), (std::vector<std::string>{"records.add()"}));
  const auto chained = expressionCallsIn("a.b.add(x)");
  ASSERT_EQ(chained.size(), 1u);
  EXPECT_TRUE(chained[0].isMember);
  // A receiver is kept only when it is a single name; "a.b" leaves it empty.
  EXPECT_FALSE(chained[0].receiver);
  EXPECT_EQ(forms("$row.add(x)"), (std::vector<std::string>{"row.add()"}));
  EXPECT_TRUE(forms("$f(x) 2px(x)").empty());
  EXPECT_TRUE(forms("\"f(x) \\\" g(y)\"").empty());
  EXPECT_EQ(forms("// f(x)\ng(y)"), (std::vector<std::string>{"g()"}));
  // The apostrophe opens a string that never closes, which hides the call.
  EXPECT_TRUE(forms("it's f(x)").empty());
}

TEST(ExpressionCalls, TemplatePlaceholders) {
  const std::string text = "Text $\"a ${sum(x)}\"";
  const auto calls = expressionCallsIn(text);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].start, 11);
  // The outer call is listed before the one nested in its argument.
  EXPECT_EQ(forms("$\"${f($\"${g(1)}\")}\""), (std::vector<std::string>{"f()", "g()"}));
}

}  // namespace
}  // namespace tovik::analysis
