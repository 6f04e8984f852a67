/*
 * Runs aggregate, colour and higher-order functions from source text and compares the printed
 * results. Each table row holds the source, the expected print and, where one is named, the report
 * the call should raise. Values that need a nested list or special numbers are put into the scope
 * first.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "language/tests/functions_test_support.h"

namespace tovik::language {
namespace {

using AggregateFunctionsTest = testing::FunctionsTest;

// Numeric texts and booleans are skipped, not converted: 1, 2 and 4.5 make 7.5 while "3" and true
// add nothing. The function count looks at the top level only, but max also gathers from nested
// lists. A sum of integers stays an integer, whereas avg gives a real, as in 3.0. Each entry of
// accumulate is the total before that item: 3, "x", 2, 5 give 0, 3, 3, 5.
TEST_F(AggregateFunctionsTest, Aggregates) {
  check({
      {"first([])", "null", nullptr},
      {"last(\"x\")", "null", nullptr},
      {"count(null)", "0", nullptr},
      {"count([1, [2, 3]])", "2", nullptr},
      {"sum([1, 2, \"3\", 4.5, true])", "7.5", nullptr},
      {"sum([1, 2])", "3", nullptr},
      {"sum(\"x\")", "0", nullptr},
      {"avg([])", "null", nullptr},
      {"avg([1, 2])", "1.5", nullptr},
      {"avg([2, 4])", "3.0", nullptr},
      {"min(90, 10)", "10", nullptr},
      {"max([3, [7, \"9\"]], 5)", "7", nullptr},
      {"min(\"a\", null)", "null", nullptr},
      {"max()", "null", nullptr},
      {"min(1.0, 1)", "1", nullptr},
      {"accumulate([3, \"x\", 2, 5])", "[0, 3, 3, 5]", nullptr},
      {"accumulate(mapOf())", "[]", nullptr},
  });
}

TEST_F(AggregateFunctionsTest, FadeReplacesTheAlpha) {
  // Alpha is scaled to 0..255 and rounded: 0.13 * 255 is 33.15, so 0x21, and 0.5 gives 127.5, so
  // 0x80. The strings behind the c_str pointers are temporaries that live until the check call
  // ends, so these rows cannot be moved into a named table as they stand.
  check({
      {"fade(0xFF2196F3, 0.13)", std::to_string(0x212196F3).c_str(), nullptr},
      {"fade(\"#2196F3\", 1)", std::to_string(0xFF2196F3).c_str(), nullptr},
      {"fade(\"2196f3\", 0)", std::to_string(0x002196F3).c_str(), nullptr},
      {"fade(\"#80FF0000\", 0.5)", std::to_string(0x80FF0000).c_str(), nullptr},
      {"fade(null, 0.5)", "null", nullptr},
      {"fade(3.5, 0.5)", "null", nullptr},
      {"fade(0xFF000000, 2)", std::to_string(0xFF000000).c_str(),
       "fade: alpha is 2, but the scale is 0..1 — clamped to 1"},
      {"fade(0xFF000000, \"half\")", std::to_string(0xFF000000).c_str(),
       "fade: alpha must be a number 0..1, got String — the colour stayed opaque"},
  });
}

TEST_F(AggregateFunctionsTest, NumberGatheringStopsAtDepthEight) {
  // Nine wrappings around the inner list put the 1 ten lists deep, beyond the reach of max, so
  // only the 0 counts. The 5 below sits seven deep and is found.
  TovikValue deep = TovikValue::list({1});
  for (int i = 0; i < 9; ++i) deep = TovikValue::list({deep});
  scope.values["deep"] = deep;
  EXPECT_EQ(run("max(deep, 0)"), "0");
  TovikValue shallow = TovikValue::list({5});
  for (int i = 0; i < 6; ++i) shallow = TovikValue::list({shallow});
  scope.values["shallow"] = shallow;
  EXPECT_EQ(run("max(shallow, 0)"), "5");
}

TEST_F(AggregateFunctionsTest, HigherOrderFunctions) {
  // The callback gets the item and its index, so 20 + 1 is 21, and further parameters are null.
  // Only a result of true keeps an item in filter; 1 does not. A null callback is accepted
  // silently, while another type is reported, for where under the name filter. In sortBy, texts
  // are ordered without regard to case first, then "B" before "b", and items with equal keys keep
  // their order. Groups appear in the order their keys are first met. When its callbacks are
  // unusable, updateWhere returns the list unchanged.
  check({
      {"map([10, 20], (x, i){x + i})", "[10, 21]", nullptr},
      {"map(5, (x){x})", "[]", nullptr},
      {"map([1], 5)", "[]", "map: argument 2 must be a callback `(x){…}`, got int — returned nothing"},
      {"filter([1, 2, 3], (x){x > 1})", "[2, 3]", nullptr},
      {"filter([1, 2], (x){1})", "[]", nullptr},
      {"where([1], null)", "[]", nullptr},
      {"where([1], 2)", "[]", "filter: argument 2 must be a callback `(x){…}`, got int — returned nothing"},
      {"all([], (x){false})", "true", nullptr},
      {"all([1], \"no\")", "false", "all: argument 2 must be a callback `(x){…}`, got String — returned nothing"},
      {"any([], (x){true})", "false", nullptr},
      {"any([1, 2], (x){x == 2})", "true", nullptr},
      {"reduce([1, 2, 3], 0, (acc, x){acc + x})", "6", nullptr},
      {"reduce([1, 2], 10, null)", "10", nullptr},
      {"sortBy([\"b\", \"B\", \"a\"], (x){x})", "[\"a\", \"B\", \"b\"]", nullptr},
      {"sortBy([3, 1, 2], (x){x})", "[1, 2, 3]", nullptr},
      {"sortBy([10, \"9\"], (x){x})", "[10, \"9\"]", nullptr},
      {"sortBy([mapOf(\"n\", 2), mapOf(\"n\", 1)], (r){r['n']})", "[{\"n\": 1}, {\"n\": 2}]", nullptr},
      {"sortBy([mapOf(\"k\", 1, \"i\", 0), mapOf(\"k\", 0), mapOf(\"k\", 1, \"i\", 2)], (r){r['k']})",
       "[{\"k\": 0}, {\"k\": 1, \"i\": 0}, {\"k\": 1, \"i\": 2}]", nullptr},
      {"sortBy(\"x\", 3)", "[]", "sortBy: argument 2 must be a callback `(x){…}`, got int — returned nothing"},
      {"groupBy([1, 2, 3, 4], (x){x % 2})", "{1: [1, 3], 0: [2, 4]}", nullptr},
      {"sumBy([mapOf(\"v\", 2), mapOf(\"v\", \"x\"), mapOf()], (r){r['v']})", "2", nullptr},
      {"updateWhere([mapOf(\"id\", 7), mapOf(\"id\", 8)], (r){r['id'] == 7}, (r){put(r, \"done\", true)})",
       "[{\"id\": 7, \"done\": true}, {\"id\": 8}]", nullptr},
      {"updateWhere([1], 1, 2)", "[1]",
       "updateWhere: argument 2 must be a callback `(x){…}`, got int — returned nothing"},
      {"map([1, 2], (a, b, c){c})", "[null, null]", nullptr},
  });
}

TEST_F(AggregateFunctionsTest, SortByOrdersNumbersTotally) {
  // NaN and both zeros are included because the ordinary < and == leave NaN unordered and treat
  // the zeros as equal.
  scope.values["xs"] = TovikValue::list({std::nan(""), 0.0, -0.0, -1, 2.5, 2});
  TovikValue sorted = evaluateExpression(scope, "sortBy(xs, (x){x})");
  EXPECT_EQ(testing::show(sorted), "[-1, 0.0, 0.0, 2, 2.5, NaN]");
  // Both zeros print as 0.0, so only the sign bit shows that -0.0 moved ahead of 0.0, which it
  // followed in the input.
  EXPECT_TRUE(std::signbit(sorted.asList()->items[1].asReal()));
  EXPECT_FALSE(std::signbit(sorted.asList()->items[2].asReal()));
}

}  // namespace
}  // namespace tovik::language
