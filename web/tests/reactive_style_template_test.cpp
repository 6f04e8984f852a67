/*
 * Checks how a style text that follows a value is split into fixed text and one moving part.
 * Comparing a base text with a probed one finds the part that moved, be it a number with its unit
 * or a colour, and a probed text can also be matched against the sample value alone. A template
 * can then be laid over the text again to find the span its placeholder covers, and such spans are
 * replaced by CSS variables that keep the old text as fallback.
 */
#include <gtest/gtest.h>

#include "web/reactive/style_template.h"

namespace tovik::web {
namespace {

using language::TovikValue;
using Opt = std::optional<std::string>;

TEST(ReactiveStyleTemplate, TokensAndNumberSubstitution) {
  // Blanks inside parentheses do not split, so translate keeps both arguments in one token, and
  // the outer blanks yield no empty tokens.
  EXPECT_EQ(topLevelTokens("  translate(1px, 2px)   rotate(5deg) "),
            (std::vector<std::string>{"translate(1px, 2px)", "rotate(5deg)"}));
  struct Case {
    std::string base, probed;
    std::optional<std::pair<std::string, Opt>> result;
  } cases[] = {
      {"10px", "97px", std::pair{std::string("{}"), Opt("px")}},
      {"rotate(5deg)", "rotate(0deg)", std::pair{std::string("rotate({})"), Opt("deg")}},
      {"scale(2)", "scale(97)", std::pair{std::string("scale({})"), Opt()}},
      {"translate(10px, 10px)", "translate(97px, 97px)", std::nullopt},
      {"10px", "10px", std::nullopt},
      {"10vmin", "20vmin", std::nullopt},
      {"10px", "auto", std::nullopt},
  };
  // A result needs one moved number: two moved arguments, equal texts, a vmin unit or a change to
  // auto give nullopt. The unitless scale(2) still gives a template, with an empty unit.
  for (const auto& c : cases)
    EXPECT_EQ(substituteNumber(c.base, c.probed), c.result) << c.base << " " << c.probed;
  // A long run of digits in document text is scanned, not matched by a recursive engine.
  const std::string digits(300000, '7');
  EXPECT_EQ(substituteNumber(digits + "px", "-1.5px"), (std::pair{std::string("{}"), Opt("px")}));
}

TEST(ReactiveStyleTemplate, TemplatesFromTwoValues) {
  const std::set<std::string> theme = {"primary"};
  struct Case {
    std::string base, probed;
    TovikValue sample;
    MovedStyle expected;
    bool colour;
  } cases[] = {
      {"translateX(10px) rotate(5deg)",
       "translateX(97px) rotate(5deg)",
       97,
       {false, "translateX({}) rotate(5deg)", "px"},
       false},
      {"10px", "97px", 97, {false, std::nullopt, "px"}, false},
      {"1px solid #000000", "1px solid #ff0000", "red", {true, "1px solid {}", std::nullopt}, true},
      {"#000", "var(--primary)", "x", {true, std::nullopt, std::nullopt}, true},
      {"translate(10px, 10px)", "translate(97px, 97px)", 97, {}, false},
      {"10px 2em", "97px 9em", 97, {}, false},
      {"10vmin", "20vmin", 20, {}, false},
      {"10px", "97px", "x", {}, false},
      {"10px 4px", "10px 4px 1px", 97, {}, false},
  };
  // In the first row rotate(5deg) is equal in both texts and stays literal, while 10px against
  // 97px becomes {} with unit px. When the number is the whole value, the template is nullopt and
  // the unit alone is reported.
  for (const auto& c : cases) {
    MovedStyle moved = styleTemplate(c.base, c.probed, c.sample, theme);
    EXPECT_EQ(moved, c.expected) << c.base << " -> " << c.probed;
    EXPECT_EQ(moved.colour, c.colour) << c.base << " -> " << c.probed;
  }
}

TEST(ReactiveStyleTemplate, ColoursAndProbesAlone) {
  const std::set<std::string> theme = {"primary", "on-surface"};
  // A var() counts as a colour when its name is in the theme set: on-surface is there, gap is not.
  for (const char* colour : {"#abc", " #aabbccdd ", "transparent", "currentColor", "var(--on-surface)",
                             "color-mix(in srgb, red 50%, blue)", "rgba(0, 0, 0, 0.5)", "hsl(0 50% 50%)"})
    EXPECT_TRUE(looksLikeColour(colour, theme)) << colour;
  for (const char* other : {"#ab", "#abcdefabc", "#ggg", "var(--gap)", "red", "10px"})
    EXPECT_FALSE(looksLikeColour(other, theme)) << other;

  struct Case {
    std::string probed;
    TovikValue sample;
    MovedStyle expected;
  } cases[] = {
      {"translateY(97px)", 97, {false, "translateY({})", "px"}},
      {"97px", 97, {false, std::nullopt, "px"}},
      {"0.5", 0.5, {false, std::nullopt, std::nullopt}},
      {"97px 97px", 97, {}},
      {"97vmin", 97, {}},
      {"97px", "x", {}},
  };
  // With no base text, the sample must be found in the probed text: 97 occurs once in
  // translateY(97px), but twice in 97px 97px, which gives an empty result.
  for (const auto& c : cases) EXPECT_EQ(templateFromProbe(c.probed, c.sample), c.expected) << c.probed;
}

TEST(ReactiveStyleTemplate, SpansShareOneValue) {
  using Span = std::optional<std::pair<std::size_t, std::size_t>>;
  // Spans are half-open offsets: {0, 3} covers 8px and {4, 8} covers 16px.
  EXPECT_EQ(placeholderSpan("8px 16px", "{} 16px"), (Span{{0, 3}}));
  EXPECT_EQ(placeholderSpan("8px 16px", "8px {}"), (Span{{4, 8}}));
  EXPECT_EQ(placeholderSpan("8px 16px", "{} {}"), Span());
  // The prefix 8p and the suffix px would both claim the p of the three-character text, so there
  // is no span.
  EXPECT_EQ(placeholderSpan("8px", "8p{}px"), Span());
  EXPECT_EQ(placeholderSpan("8px 16px", "{} 20px"), Span());
  // The spans arrive out of order, and the output still follows the order of the text.
  EXPECT_EQ(nameSpans("8px 16px", {{4, 8, "--s1"}, {0, 3, "--s0"}}), "var(--s0, 8px) var(--s1, 16px)");
  // An overlapping span is skipped.
  EXPECT_EQ(nameSpans("8px 16px", {{0, 3, "--s0"}, {2, 8, "--s1"}}), "var(--s0, 8px) 16px");
}

}  // namespace
}  // namespace tovik::web
