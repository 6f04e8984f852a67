// The flat-interpolation, null-as-text and redundant-brace rules.

#include <gtest/gtest.h>

#include <random>

#include "base/regex/js_regex.h"

#include "analysis/validators/interpolation/flat_interpolation_validator.h"
#include "analysis/validators/interpolation/null_as_string_validator.h"
#include "analysis/validators/interpolation/redundant_braces_validator.h"

namespace tovik::analysis {
namespace {

namespace interpolation_test {

// For rules that work on the raw text and need neither a parsed tree nor a catalogue.
template <typename Validator>
std::vector<Diagnostic> run(const std::string& text) {
  std::vector<Diagnostic> list;
  Validator().validate(text, SourceMap::fromString(text), list);
  return list;
}

struct Case {
  std::string text;
  // The exact number of findings; 0 marks a text that must stay quiet.
  int count;
  // Left at -1, the columns are not compared. Both columns belong to the first finding only.
  int startColumn = -1;
  int endColumn = -1;
};

// Returns void because ASSERT_EQ leaves the function with a bare return. A wrong count ends the
// loop there, which also protects the access to `list[0]` below.
template <typename Validator>
void expectCases(const std::vector<Case>& cases, const std::string& code) {
  for (const Case& c : cases) {
    const auto list = run<Validator>(c.text);
    ASSERT_EQ(static_cast<int>(list.size()), c.count) << c.text;
    for (const Diagnostic& d : list) EXPECT_EQ(d.code, code);
    if (c.count > 0 && c.startColumn >= 0) {
      EXPECT_EQ(list[0].range.start.column, c.startColumn) << c.text;
      EXPECT_EQ(list[0].range.end.column, c.endColumn) << c.text;
    }
  }
}

}  // namespace interpolation_test

using interpolation_test::Case;

TEST(FlatInterpolation, PlainLiteralsWithAHole) {
  // The range covers the whole literal with its quotes: in the first text it opens at 5 and is 19
  // units long, ending at 24. A brace followed by a quote or a digit is not taken for an
  // expression, and a string nested in a `$` literal is left alone. An unclosed literal still
  // counts and ends with the text, as 5 to 12 shows.
  interpolation_test::expectCases<FlatInterpolationValidator>(
      {
          {"Text \"Price: {amount} ₽\"", 1, 5, 24},
          {"Text \"Price: ${ amount}\"", 1, 5, 24},
          {"Text $\"Price: {amount}\"", 0},
          {"Text \"{\\\"a\\\"}\"", 0},
          {"Text \"{1}\"", 0},
          {"Text $\"a ${f(\"{x}\")} b\"", 0},
          {"// Text \"{x}\"\nText \"ok\"", 0},
          {"Text 'it''s {x}'", 1},
          {"Text 'it {x}", 1, 5, 12},
          {"Text \"{x", 1},
      },
      "flat_interpolation");
  const auto list = interpolation_test::run<FlatInterpolationValidator>("Text \"{x}\"");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].severity, DiagnosticSeverity::warning);
  EXPECT_EQ(list[0].message,
            "An expression in a plain string is not evaluated — prefix the literal with `$` (`$\"…${x}…\"`) "
            "or drop the "
            "quotes for a bare expression.");
}

TEST(NullAsString, OnlyInsideAnOpenBrace) {
  // The range joins the operator and the quoted word, whichever comes first: 8 to 17 for `==
  // "null"`, 6 to 15 for `'null' !=`. The brace must be open on the same line, so a closed `{a}`
  // or a line break after `{` gives nothing.
  interpolation_test::expectCases<NullAsStringValidator>(
      {
          {"Text {x == \"null\" ? 1 : 2}", 1, 8, 17},
          {"Text {'null' != x}", 1, 6, 15},
          {"Text {x ==   'null'}", 1},
          {"Text x == \"null\"", 0},
          {"Text {a} x == \"null\"", 0},
          {"Text {x == null}", 0},
          {"Text {\n x == \"null\"}", 0},
      },
      "null_as_string");
  EXPECT_EQ(
      interpolation_test::run<NullAsStringValidator>("T {x==\"null\"}")[0].messageRu,
      "Сравнение с текстом «null» — в этом формате `null` литерал, поэтому условие всегда ложно и ветка не "
      "сработает ни разу.");
}

TEST(RedundantBraces, BareReadsWellPlacedAndFollowedBySpace) {
  // A finding needs a plain name or dotted path, no padding, and white space or the end of the
  // text after the brace. Quotes, round brackets and an outer brace rule it out, and the
  // apostrophe in `it's` opens a quote too. In `{a + {b} } {c}` the inner `{b}` is passed over and
  // the scan resumes after the outer brace, so only `{c}` at 16 is reported.
  interpolation_test::expectCases<RedundantBracesValidator>(
      {
          {"Text {name}", 1, 5, 11},
          {"Text label:{user.name} size:2", 1, 11, 22},
          {"{a}\n", 1, 0, 3},
          {"Text {name}x", 0},
          {"Text { name }", 0},
          {"Text {true}", 0},
          {"Text {null}", 0},
          {"Text ${name}", 0},
          {"Text f({name}) ", 0},
          {"Text \"{name}\" ", 0},
          {"Text it's {name} ", 0},
          {"Text {a.1b} ", 0},
          {"Text {a + {b} } {c}", 1, 16, 19},
          {"Text {unclosed {c}", 0},
          {"// {c}", 0},
      },
      "redundant_braces");
  const auto list = interpolation_test::run<RedundantBracesValidator>("Text {a.b}");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].severity, DiagnosticSeverity::hint);
  EXPECT_EQ(list[0].message, "'{a.b}' is a bare variable read — '$a.b' says the same thing shorter.");
  EXPECT_EQ(list[0].messageRu,
            "“{a.b}” — это просто чтение переменной; “$a.b” короче и читается как ссылка.");
}

TEST(InterpolationRules, UnicodeTextReportsUtf16Columns) {
  const auto list = interpolation_test::run<FlatInterpolationValidator>("Text \"😀\" \"{x}\"");
  ASSERT_EQ(list.size(), 1u);
  // The emoji takes two UTF-16 units, which puts the second literal at 10. Counting code points
  // would give 9 and counting bytes 12.
  EXPECT_EQ(list[0].range.start.column, 10);
  EXPECT_EQ(list[0].range.end.column, 15);
}

// The scanner finds exactly what the comparison pattern finds, over random texts made of the
// pieces that matter: quotes, operators, ECMAScript white space, braces and broken UTF-8.
TEST(NullAsString, AgreesWithItsPatternOnRandomTexts) {
  // The operator may stand on either side of the literal. Matches do not overlap, so `=="null"==`
  // yields one match, which leaves the second operator out.
  const base::JsRegex pattern =
      base::JsRegex::compile(R"re((?:[!=]=\s*(?:"null"|'null')|(?:"null"|'null')\s*[!=]=))re");
  const std::vector<std::string> pieces = {"\"null\"", "'null'", "==", "!=", "=", "!", " ", "\t", "\n", "{", "}",
                                           "x", "\xC2\xA0", "\xE2\x80\xA8", "\xEF\xBB\xBF", "\xC2\x85", "\xFF",
                                           "\xE2\x80", "\"", "'", "null", "\xF0\x9F\x98\x80", "\r"};
  std::mt19937 random(35);
  int matched = 0;
  for (int n = 0; n < 20000; ++n) {
    // The opening brace lets comparisons count from the start, until a random `}` or line feed
    // ends that.
    std::string text = "T {";
    for (int i = 1 + static_cast<int>(random() % 10); i > 0; --i) text += pieces[random() % pieces.size()];
    const SourceMap map = SourceMap::fromString(text);
    std::vector<std::pair<std::int64_t, std::int64_t>> expected;
    for (const base::JsMatch& match : pattern.matchAll(text)) {
      const std::size_t start = map.offsets().byteFromUtf16(static_cast<std::int64_t>(match.index()));
      // The guard keeps `start - 1` from wrapping around when a match begins the text.
      const std::size_t lineFeed = start == 0 ? std::string::npos : text.rfind('\n', start - 1);
      const std::size_t lineStart = lineFeed == std::string::npos ? 0 : lineFeed + 1;
      const std::string before = text.substr(lineStart, start - lineStart);
      // Only the last `{` before the match is looked at. In `T {{}=="null"` that one is already
      // closed, so the comparison is not expected although the outer brace is still open.
      const std::size_t open = before.rfind('{');
      if (open == std::string::npos || before.find('}', open) != std::string::npos) continue;
      expected.emplace_back(static_cast<std::int64_t>(match.index()), static_cast<std::int64_t>(match.end()));
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> found;
    for (const Diagnostic& d : interpolation_test::run<NullAsStringValidator>(text)) {
      // Offsets, like the match positions, are in UTF-16 units, so the pairs compare directly even
      // after multi-byte pieces.
      found.emplace_back(d.range.start.offset, d.range.end.offset);
    }
    if (!expected.empty()) ++matched;
    ASSERT_EQ(found, expected) << text;
  }
  // The random texts must reach the interesting cases, not only the empty ones.
  EXPECT_GT(matched, 500);
}

}  // namespace
}  // namespace tovik::analysis
