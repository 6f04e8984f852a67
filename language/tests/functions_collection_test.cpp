/*
 * Exercises the list, map and text functions through expression source, with tables of expected
 * prints and, where named, reports. Structures whose sharing matters are built by hand and placed
 * in the scope, because a printed result cannot show whether a nested list was copied.
 */
#include <gtest/gtest.h>

#include "language/tests/functions_test_support.h"

namespace tovik::language {
namespace {

using CollectionFunctionsTest = testing::FunctionsTest;

// Numbers match by value across integer and real, so removing 2 also removes 2.0 but leaves the
// text "2", and unique keeps the first of 1 and 1.0. Lists do not match by content: toggling [1]
// in [[1]] adds a second one. A repeated key keeps the last value, and put leaves an existing key
// in its place. A null container counts as empty without a report, while a wrong type is reported
// and replaced.
TEST_F(CollectionFunctionsTest, BuildingAndEditing) {
  check({
      {"listOf()", "[]", nullptr},
      {"listOf(1, null, 3)", "[1, null, 3]", nullptr},
      {"mapOf(\"a\", 1, \"a\", 2)", "{\"a\": 2}", nullptr},
      {"mapOf(\"a\", 1, \"b\")", "{\"a\": 1}", "mapOf: key \"b\" has no value — it was dropped"},
      {"add(null, 1)", "[1]", nullptr},
      {"add(\"x\", 1)", "[1]", "add: argument 1 must be a list, got String — the original was dropped"},
      {"remove([1, 2.0, 2, \"2\"], 2)", "[1, \"2\"]", nullptr},
      {"toggle([1, 2], 2)", "[1]", nullptr},
      {"toggle([[1]], [1])", "[[1], [1]]", nullptr},
      {"put(null, \"a\", 1)", "{\"a\": 1}", nullptr},
      {"put(mapOf(\"a\", 1, \"b\", 2), \"a\", 3)", "{\"a\": 3, \"b\": 2}", nullptr},
      {"put(5, \"a\", 1)", "{\"a\": 1}", "put: argument 1 must be a map, got int — the original was dropped"},
      {"removeKey(mapOf(\"a\", 1, \"b\", 2), \"a\")", "{\"b\": 2}", nullptr},
      {"keys(mapOf(\"a\", 1, 2, 3))", "[\"a\", 2]", nullptr},
      {"values(5)", "[]", nullptr},
      {"unique([1, 1.0, \"1\", 1])", "[1, \"1\"]", nullptr},
  });
}

// The end is excluded, and without a step the range counts up, so range(5, 2) is empty. A step of
// 0 gives an empty list and does not loop forever. The last row spans more than a signed 64-bit
// integer can hold, so the length has to be limited without relying on a plain subtraction.
TEST_F(CollectionFunctionsTest, RangeKeepsItsLimits) {
  check({
      {"range(5)", "[0, 1, 2, 3, 4]", nullptr},
      {"range(2, 5)", "[2, 3, 4]", nullptr},
      {"range(5, 0, -2)", "[5, 3, 1]", nullptr},
      {"range(5, 2)", "[]", nullptr},
      {"range(0, 10, 3)", "[0, 3, 6, 9]", nullptr},
      {"range(1.5)", "[0]", nullptr},
      {"range(\"3\")", "null", nullptr},
      {"range(3, 1, 0)", "[]", nullptr},
      {"range(100001)", "null", nullptr},
      {"range(0 - 9223372036854775807, 9223372036854775807)", "null", nullptr},
  });
  // Exactly 100000 items are still allowed; one more gives null, as the table shows.
  EXPECT_EQ(evaluateExpression(scope, "range(100000)").asList()->items.size(), 100000u);
}

// A negative count takes from the end, and 2.9 is cut to 2. Positions count characters, not bytes:
// in "ябanana" the match is at 3, although each Cyrillic letter takes two bytes in UTF-8. Leaving
// out the separator of join means an empty one, but an explicit null is written as text. A missing
// key matches null in hasWhere, and items that are not maps stay in place in removeWhere. The
// match in toggleWhere looks at the given key alone, so the extra "n" has no influence.
TEST_F(CollectionFunctionsTest, QueriesAndTexts) {
  check({
      {"take([1, 2, 3], 5)", "[1, 2, 3]", nullptr},
      {"take([1, 2, 3], -2)", "[2, 3]", nullptr},
      {"take([1, 2, 3], 2.9)", "[1, 2]", nullptr},
      {"take([1, 2, 3], \"2\")", "[]", nullptr},
      {"join([\"a\", 1, null, 2.5], \"-\")", "\"a-1-null-2.5\"", nullptr},
      {"join([\"a\", \"b\"])", "\"ab\"", nullptr},
      {"join([\"a\", \"b\"], null)", "\"anullb\"", nullptr},
      {"join(\"x\", \",\")", "\"\"", "join: argument 1 must be a list, got String — the original was dropped"},
      {"chars(12)", "[\"1\", \"2\"]", nullptr},
      {"chars(\"а🙂\")", "[\"а\", \"🙂\"]", nullptr},
      {"chars(null)", "[]", nullptr},
      {"words(\"  два  \")", "[\"два\"]", nullptr},
      {"words(\"a\u00a0b\u3000c\")", "[\"a\", \"b\", \"c\"]", nullptr},
      {"words(\"\")", "[]", nullptr},
      {"indexOf(\"banana\", \"na\")", "2", nullptr},
      {"indexOf(\"ябanana\", \"na\")", "3", nullptr},
      {"indexOf(\"banana\", null)", "-1", nullptr},
      {"indexOf(5, 5)", "-1", nullptr},
      {"indexOf([1, 2], 2.0)", "1", nullptr},
      {"hasWhere([mapOf(\"id\", 1), 3], \"id\", 1)", "true", nullptr},
      {"hasWhere([mapOf(\"x\", 1)], \"id\", null)", "true", nullptr},
      {"removeWhere([mapOf(\"id\", 1), 3, mapOf(\"id\", 2)], \"id\", 1)", "[3, {\"id\": 2}]", nullptr},
      {"toggleWhere([mapOf(\"id\", 7), mapOf(\"id\", 8)], mapOf(\"id\", 7, \"n\", \"x\"), \"id\")",
       "[{\"id\": 8}]", nullptr},
      {"toggleWhere([mapOf(\"id\", 8)], mapOf(\"id\", 7), \"id\")", "[{\"id\": 8}, {\"id\": 7}]", nullptr},
  });
  // The product overflows to infinity, which cannot be turned into a count, so the result is none.
  EXPECT_TRUE(evaluateExpression(scope, "take([1], 1.0e308 * 10.0)").isNone());
}

TEST_F(CollectionFunctionsTest, SetInCopiesOnlyThePath) {
  // An index past the end of a list changes nothing, while missing maps along the path are
  // created. An empty text is a path of one empty key, and "a..b" likewise has an empty key in the
  // middle; there the 1 under "a" gives way to a map.
  check({
      {"setIn([1, 2], \"5\", 9)", "[1, 2]", nullptr},
      {"setIn(null, \"a.b\", 1)", "{\"a\": {\"b\": 1}}", nullptr},
      {"setIn(mapOf(\"a\", 1), \"\", 2)", "{\"a\": 1, \"\": 2}", nullptr},
      {"setIn([1, [2, 3]], [1, 0], 9)", "[1, [9, 3]]", nullptr},
      {"setIn(mapOf(\"a\", 1), \"a..b\", 2)", "{\"a\": {\"\": {\"b\": 2}}}", nullptr},
  });
  // The test keeps its own pointers to the inner map and list, so it can look at the input after
  // the call and compare the shared part.
  auto workout = std::make_shared<TovikMap>();
  auto exercise = std::make_shared<TovikMap>();
  exercise->set("sets", 3);
  auto untouched = TovikValue::list({5});
  workout->set("exercises", TovikValue::list({TovikValue(exercise), TovikValue::map()}));
  workout->set("notes", untouched);
  scope.values["workout"] = TovikValue(workout);
  scope.values["m"] = TovikValue::map();
  TovikValue result = evaluateExpression(scope, "setIn(workout, \"exercises.0.sets\", 4)");
  EXPECT_EQ(exercise->get("sets"), TovikValue(3));  // the input is unchanged
  EXPECT_EQ(result.asMap()->get("notes"), untouched);  // shared, not copied
  EXPECT_EQ(result.asMap()->get("exercises").asList()->items[0].asMap()->get("sets"), TovikValue(4));
  // An empty list as path has no steps at all, unlike an empty text, so the map comes back and the
  // 1 is not used.
  EXPECT_EQ(evaluateExpression(scope, "setIn(m, [], 1)"), scope.values["m"]);
}

}  // namespace
}  // namespace tovik::language
