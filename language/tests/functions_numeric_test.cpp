/*
 * Pins the results of the numeric built-ins as expression text, including whether a number comes
 * back as an integer or a real, which the shown form keeps apart ("3" against "3.0"). In the
 * tables, unsuitable arguments give null or an empty list without a report. Calls beyond a hard
 * limit fail the evaluation and are checked outside the tables.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "language/tests/functions_test_support.h"

namespace tovik::language {
namespace {

using NumericFunctionsTest = testing::FunctionsTest;

// Halves round away from zero, so -2.5 gives -3. toFixed(1.005, 2) gives "1.00" because the
// nearest double lies slightly below 1.005. compact picks its unit before rounding: 999999 is
// 999.999 thousand, which rounds to "1000k" and does not move on to "1M".
TEST_F(NumericFunctionsTest, RoundingAndFormatting) {
  check({
      {"round(2.5)", "3", nullptr},
      {"round(-2.5)", "-3", nullptr},
      {"round(7)", "7", nullptr},
      {"round(\"3\")", "null", nullptr},
      {"round(1.0e308 * 10.0)", "null", nullptr},
      {"floor(-0.5)", "-1", nullptr},
      {"ceil(-0.5)", "0", nullptr},
      {"abs(-3)", "3", nullptr},
      {"abs(-2.5)", "2.5", nullptr},
      {"toFixed(3.14159, 2)", "\"3.14\"", nullptr},
      {"toFixed(1.005, 2)", "\"1.00\"", nullptr},
      {"toFixed(7)", "\"7\"", nullptr},
      {"toFixed(null, 2)", "null", nullptr},
      {"separators(999)", "\"999\"", nullptr},
      {"separators(1284)", "\"1,284\"", nullptr},
      {"separators(1000000)", "\"1,000,000\"", nullptr},
      {"separators(4820.5, 2)", "\"4,820.50\"", nullptr},
      {"separators(-1234567.891, 1)", "\"-1,234,567.9\"", nullptr},
      {"separators(-0.4)", "\"-0\"", nullptr},
      {"separators(\"1000\")", "null", nullptr},
      {"compact(12400)", "\"12.4k\"", nullptr},
      {"compact(143000)", "\"143k\"", nullptr},
      {"compact(2500000)", "\"2.5M\"", nullptr},
      {"compact(-2500000)", "\"-2.5M\"", nullptr},
      {"compact(999)", "\"999\"", nullptr},
      {"compact(999999)", "\"1000k\"", nullptr},
      {"compact(12.345)", "\"12.3\"", nullptr},
      {"compact(0.04)", "\"0\"", nullptr},
      {"compact(1000)", "\"1k\"", nullptr},
      {"compact(12400, 0)", "\"12k\"", nullptr},
      {"compact(3000000000)", "\"3B\"", nullptr},
  });
  EXPECT_TRUE(evaluateExpression(scope, "toFixed(1, 21)").isNone());
  // check clears the reports before each row and its last row leaves none, so this single report
  // comes from the toFixed call. rfind with position 0 tests for a prefix.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind("expression failed: ", 0), 0u);
}

// Where one end is null, lerp returns the other; without a fraction it returns the start, and a
// fraction above 1 runs past the end. clamp returns the limit itself, so a limit of 3.0 gives a
// real. resample keeps the end items as they are and computes those between: [0, 10] to three
// items is 0, 5.0, 10. Results that are not finite, such as pow(0, -1), become null.
TEST_F(NumericFunctionsTest, InterpolationLimitsAndPowers) {
  check({
      {"lerp(0, 10, 0.5)", "5.0", nullptr},
      {"lerp(null, 10, 0.3)", "10", nullptr},
      {"lerp(4, null, 0.3)", "4", nullptr},
      {"lerp(4, 8)", "4", nullptr},
      {"lerp(0, 10, 1.5)", "15.0", nullptr},
      {"clamp(5, 0, 3)", "3", nullptr},
      {"clamp(5, 0, 3.0)", "3.0", nullptr},
      {"clamp(-1, 0, null)", "0", nullptr},
      {"clamp(\"5\", 0, 3)", "null", nullptr},
      {"resample([0, 10], 3)", "[0, 5.0, 10]", nullptr},
      {"resample([7], 3)", "[7, 7, 7]", nullptr},
      {"resample([1, 2, 3], 1)", "[1]", nullptr},
      {"resample(\"x\", 3)", "[]", nullptr},
      {"resample([1, 2], 0)", "[]", nullptr},
      {"sqrt(-1)", "null", nullptr},
      {"pow(-8, 1.5)", "null", nullptr},
      {"pow(0, -1)", "null", nullptr},
      {"pow(2, 10)", "1024.0", nullptr},
      {"pow(2, 0.5) == sqrt(2)", "true", nullptr},
      {"atan2(0, -1)", "3.141592653589793", nullptr},
      {"random(1)", "0", nullptr},
      {"random(0)", "0", nullptr},
      {"random(-5)", "0", nullptr},
      {"rand(0) == rand(0.99)", "true", nullptr},
      {"rand(2.3) == rand(2.9)", "true", nullptr},
  });
  EXPECT_DOUBLE_EQ(evaluateExpression(scope, "atan2(1, 0)").asReal(), M_PI / 2);
  // The limit 2.9 is cut to 2, so only 0 and 1 may appear. Without the cut, a 2 could turn up in
  // some of the draws.
  for (int i = 0; i < 20; ++i) {
    TovikValue r = evaluateExpression(scope, "random(2.9)");
    EXPECT_TRUE(r == TovikValue(0) || r == TovikValue(1));
  }
  // This limit is 2^32 + 1, and the call gives no value.
  EXPECT_TRUE(evaluateExpression(scope, "random(4294967297)").isNone());
}

}  // namespace
}  // namespace tovik::language
