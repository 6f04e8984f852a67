// References to theme tokens and string keys against the project's catalogue.

#include <gtest/gtest.h>

#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"

namespace tovik::analysis {
namespace {

// The catalogue is taken by value, so a test can pass a named one and go on changing it
// afterwards. It then moves into a shared const object that the collaborator hands out on each
// call. No other collaborator is set, and every diagnostic of the analysis comes back, so the
// tests' counts cover more than theme findings.
std::vector<Diagnostic> findings(const std::string& text, TovikThemeCatalog catalog) {
  AnalyzerCollaborators collaborators;
  auto shared = std::make_shared<const TovikThemeCatalog>(std::move(catalog));
  collaborators.themeCatalog = [shared] { return shared; };
  return TovikDocumentAnalyzer(collaborators).analyze(text).diagnostics;
}

TovikThemeCatalog colours() {
  TovikThemeCatalog catalog;
  catalog.addToken("colors.primary", ThemeToken{"0xFF0000FF", "project"});
  catalog.addGroup("colors");
  return catalog;
}

TEST(ThemeTokenValidator, UnknownPathsOnTheirFirstUnknownSegment) {
  EXPECT_TRUE(findings("Text \"a\" color: $theme.colors.primary\n", colours()).empty());
  EXPECT_TRUE(findings("Text \"a\" color: $theme.colors\n", colours()).empty());

  // Columns count from 0 and the end is exclusive: `$` stands at 16, `$theme.` and `colors.` take
  // 7 each, so `primry` covers 30 to 36.
  auto list = findings("Text \"a\" color: $theme.colors.primry\n", colours());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].code, "unknown_theme_token");
  EXPECT_EQ(list[0].message,
            "Unknown theme token '$theme.colors.primry' — not in $theme (call tovik_tokens for the real names).");
  EXPECT_EQ(list[0].messageRu, "Токена “$theme.colors.primry” нет в $theme — подставится значение по умолчанию.");
  EXPECT_EQ(list[0].range.start.column, 30);
  EXPECT_EQ(list[0].range.end.column, 36);

  // The message stops at the first segment that fails, so `.primary` after `colour` is neither
  // quoted nor underlined.
  list = findings("Text \"a\" color: $theme.colour.primary\n", colours());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].message, "Unknown theme token '$theme.colour' — not in $theme (call tovik_tokens for the real names).");
  EXPECT_EQ(list[0].range.start.column, 23);
  EXPECT_EQ(list[0].range.end.column, 29);

  // A token is a leaf: `primary` is known, yet `light` beneath it is reported, at 30 + 7 + 1 = 38.
  list = findings("Text \"a\" color: $theme.colors.primary.light\n", colours());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].range.start.column, 38);
}

TEST(ThemeTokenValidator, StringKeysCommentsAndQuotes) {
  TovikThemeCatalog catalog = colours();
  // String keys are marked whole, not by segment: `$strings.` ends at 14 and `home.title` adds 10.
  auto list = findings("Text $strings.home.title\n", catalog);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].message, "Unknown string key '$strings.home.title' — not in $strings.");
  EXPECT_EQ(list[0].range.start.column, 14);
  EXPECT_EQ(list[0].range.end.column, 24);
  catalog.strings.push_back("home.title");
  EXPECT_TRUE(findings("Text $strings.home.title\n", catalog).empty());

  EXPECT_TRUE(findings("Text \"a\" // $theme.nope\n", colours()).empty());
  EXPECT_TRUE(findings("Text \"see $theme.nope\"\n", colours()).empty());
  // The unclosed quote ends with its line; otherwise it would hide the token on the next one.
  EXPECT_EQ(findings("Text \"open\nText \"a\" size: $theme.nope\n", colours()).size(), 1u);
  // `$themes` is a different root, and a bare `$theme` has no path to look up.
  EXPECT_TRUE(findings("Text \"a\" size: $themes.nope $theme\n", colours()).empty());
  // An empty catalogue checks nothing.
  EXPECT_TRUE(findings("Text \"a\" size: $theme.nope\n", TovikThemeCatalog{}).empty());
}

}  // namespace
}  // namespace tovik::analysis
