/*
 * Pins the text built-ins: case, padding, plural forms, searching, cutting, slugs and printing.
 * Most checks are rows of an expression, its shown result and the one report expected. A null
 * argument mostly gives null quietly, while a value of the wrong type often adds a report. Lengths
 * and positions count UTF-16 units, not bytes or visible characters.
 */
#include <gtest/gtest.h>

#include "language/tests/functions_test_support.h"

namespace tovik::language {
namespace {

using TextFunctionsTest = testing::FunctionsTest;

// padLeft adds one whole copy of the padding text per missing unit, so a longer padding text
// overshoots the width: "4" at width 3 lacks two units and gets "ab" twice, giving "abab4". A
// width of 3.9 counts as 3.
TEST_F(TextFunctionsTest, ArgumentsDegradeWithReports) {
  check({
      {"lowerCase(5)", "null", "lowerCase: argument 1 must be text, got int — returned nothing"},
      {"lowerCase(null)", "null", nullptr},
      {"upperCase(\"straße\")", "\"STRASSE\"", nullptr},
      {"lowerCase(\"ÀÉ\")", "\"àé\"", nullptr},
      {"padLeft(\"x\", \"3\")", "null", "padLeft: argument 2 must be a number, got String — returned nothing"},
      {"padLeft(\"x\", 3.9)", "\"  x\"", nullptr},
      {"padLeft(\"4\", 3, \"ab\")", "\"abab4\"", nullptr},
      {"padLeft(\"7\", 3, \"0\")", "\"007\"", nullptr},
      {"padRight(\"7\", 3, null)", "null", nullptr},
      {"padRight(\"ab\", 1)", "\"ab\"", nullptr},
      {"trim(\"  a b \")", "\"a b\"", nullptr},
  });
}

// pick counts its choices from 0 and also accepts a numeric text as the index; an index outside
// the choices gives null. plural falls back when a form is absent or null: for 5 with many set to
// null it uses other.
TEST_F(TextFunctionsTest, PickAndPlural) {
  check({
      {"pick(1, \"a\", \"b\", \"c\")", "\"b\"", nullptr},
      {"pick(3, \"a\")", "null", nullptr},
      {"pick(0 - 1, \"a\")", "null", nullptr},
      {"pick(\"2\", \"a\", \"b\", \"c\")", "\"c\"", nullptr},
      {"plural(1, one: \"a\", other: \"b\")", "\"a\"", nullptr},
      {"plural(0, zero: \"z\", many: \"m\")", "\"z\"", nullptr},
      {"plural(0, many: \"m\")", "\"m\"", nullptr},
      {"plural(\"x\", many: \"m\")", "\"m\"", nullptr},
      {"plural(true, other: \"o\")", "null", nullptr},
      {"plural(2, one: \"a\", other: \"b\")", "\"b\"", nullptr},
      {"plural(5, one: \"a\", many: null, other: \"b\")", "\"b\"", nullptr},
  });
  // The form depends on the last digits. Numbers ending in 1 take one and those ending in 2 to 4
  // take few, except that endings 11 to 14 take many. So 21 and 101 use the first form, but 111
  // uses the last.
  const char* forms = ", one: \"файл\", few: \"файла\", many: \"файлов\")";
  for (int n : {1, 21, 101}) EXPECT_EQ(run("plural(" + std::to_string(n) + forms), "\"файл\"") << n;
  for (int n : {2, 3, 24}) EXPECT_EQ(run("plural(" + std::to_string(n) + forms), "\"файла\"") << n;
  for (int n : {0, 5, 11, 12, 14, 111}) EXPECT_EQ(run("plural(" + std::to_string(n) + forms), "\"файлов\"") << n;
}

// One emoji is two units long, so substring from 1 to 3 cuts it out whole. Positions outside the
// text are clamped and reported, not failed. An empty search text in replace matches before each
// character and at the end, giving "-a-b-c-". Matches are taken from the left without overlap, so
// "aaa" becomes "ba". Splitting an empty text gives one empty item, or none when the separator is
// empty too.
TEST_F(TextFunctionsTest, TestsCuttingAndLengths) {
  check({
      {"contains([1, 2], 2.0)", "true", nullptr},
      {"contains(\"abc\", null)", "false", nullptr},
      {"contains(\"a1\", 1)", "true", nullptr},
      {"contains(mapOf(\"k\", 1), \"k\")", "true", nullptr},
      {"contains(5, 5)", "false", nullptr},
      {"length(\"añ\")", "2", nullptr},
      {"length(\"🙂\")", "2", nullptr},
      {"length(null)", "0", nullptr},
      {"length(3)", "null", "length: argument 1 must be text, got int — returned nothing"},
      {"isEmpty(0)", "false", "isEmpty: int has no length — read as not empty"},
      {"isEmpty([])", "true", nullptr},
      {"endsWith(\"a\", \"abc\")", "false", nullptr},
      {"startsWith(\"abc\", \"\")", "true", nullptr},
      {"startsWith(null, \"\")", "null", nullptr},
      {"substring(\"hello\", 1, 3)", "\"el\"", nullptr},
      {"substring(\"hello\", 3)", "\"lo\"", nullptr},
      {"substring(\"hello\", 9)", "\"\"", "substring: start 9 is outside \"hello\" (0..5) — clamped"},
      {"substring(\"hello\", 3, 1)", "\"\"", "substring: end 1 is outside 3..5 — clamped"},
      {"substring(\"a🙂b\", 1, 3)", "\"🙂\"", nullptr},
      {"replace(\"abc\", \"\", \"-\")", "\"-a-b-c-\"", nullptr},
      {"replace(\"aaa\", \"aa\", \"b\")", "\"ba\"", nullptr},
      {"split(\"a,,b\", \",\")", "[\"a\", \"\", \"b\"]", nullptr},
      {"split(\"a,b,\", \",\")", "[\"a\", \"b\", \"\"]", nullptr},
      {"split(\"\", \"\")", "[]", nullptr},
      {"split(\"\", \",\")", "[\"\"]", nullptr},
      {"split(\"ab\", \"\")", "[\"a\", \"b\"]", nullptr},
  });
}

// Accented Latin letters are not transliterated: the é in "Café" becomes a hyphen, which is
// trimmed at the end. The length limit is followed by another trim: six characters of
// "hello-world" are "hello-", which ends up as "hello". A limit given as text is ignored without a
// report.
TEST_F(TextFunctionsTest, SlugifyTransliteratesAndCuts) {
  check({
      {"slugify(\"Привет, Мир!\")", "\"privet-mir\"", nullptr},
      {"slugify(\"Щука & ёж\")", "\"schuka-ezh\"", nullptr},
      {"slugify(\"  Hello  World \")", "\"hello-world\"", nullptr},
      {"slugify(\"Café\")", "\"caf\"", nullptr},
      {"slugify(\"hello-world\", 6)", "\"hello\"", nullptr},
      {"slugify(\"Ёлка 2024\")", "\"elka-2024\"", nullptr},
      {"slugify(\"---\")", "\"\"", nullptr},
      {"slugify(\"abc\", \"2\")", "\"abc\"", nullptr},
      {"slugify(42)", "null", "slugify: argument 1 must be text, got int — returned nothing"},
  });
}

TEST_F(TextFunctionsTest, PrintWritesOneLine) {
  ::testing::internal::CaptureStdout();
  // The "null" compared here is the value print returns; the null among its arguments is written
  // out as a word in the captured line.
  EXPECT_EQ(run("print(1, null, \"x\")"), "null");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "1 null x\n");
}

// A width of 10^12 must be refused before the text is built. The fixture is new for each test, so
// the one report comes from this call.
TEST_F(TextFunctionsTest, HugePaddingFailsInsteadOfExhaustingMemory) {
  EXPECT_EQ(run("padLeft(\"x\", 1000000000000)"), "null");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind("expression failed: ", 0), 0u);
}

}  // namespace
}  // namespace tovik::language
