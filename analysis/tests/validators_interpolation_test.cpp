// The flat-interpolation, null-as-text and redundant-brace rules.

#include <gtest/gtest.h>

#include "analysis/validators/interpolation/flat_interpolation_validator.h"
#include "analysis/validators/interpolation/null_as_string_validator.h"
#include "analysis/validators/interpolation/redundant_braces_validator.h"

namespace tovik::analysis {
namespace {

namespace interpolation_test {

template <typename Validator>
std::vector<Diagnostic> run(const std::string& text) {
  std::vector<Diagnostic> list;
  Validator().validate(text, SourceMap::fromString(text), list);
  return list;
}

struct Case {
  std::string text;
  int count;
  int startColumn = -1;
  int endColumn = -1;
};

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
  EXPECT_EQ(list[0].range.start.column, 10);
  EXPECT_EQ(list[0].range.end.column, 15);
}

}  // namespace
}  // namespace tovik::analysis
