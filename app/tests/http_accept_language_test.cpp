/*
 * Pins both directions of language negotiation: building the header from preferred tags, and
 * parsing one into ranked ranges to pick a supported language.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/http/accept_language.h"

namespace tovik::app {
namespace accept_language_test {

using Strings = std::vector<std::string>;

TEST(AcceptLanguageHeader, BuildsWeightedUniqueEntries) {
  // Each tag is followed by its base language, weights drop by 0.1 per entry, and repeats are
  // skipped.
  EXPECT_EQ(acceptLanguageHeader({"ru-RU", "en-US"}), "ru-RU,ru;q=0.9,en-US;q=0.8,en;q=0.7");
  EXPECT_EQ(acceptLanguageHeader({"ru-RU", "en-US"}, "en"), "en,ru-RU;q=0.9,ru;q=0.8,en-US;q=0.7");
  EXPECT_EQ(acceptLanguageHeader({" pt_BR ", "PT-br", "system", ""}, "System"), "pt-BR,pt;q=0.9");
  EXPECT_EQ(acceptLanguageHeader({}), "");
  EXPECT_EQ(acceptLanguageHeader({"-x"}), "-x");
  // The weight stops at 0.1, so a10, a11 and a12 share it.
  const Strings twelve = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12"};
  EXPECT_EQ(acceptLanguageHeader(twelve),
            "a1,a2;q=0.9,a3;q=0.8,a4;q=0.7,a5;q=0.6,a6;q=0.5,a7;q=0.4,a8;q=0.3,a9;q=0.2,a10;q=0.1,a11;q=0.1,"
            "a12;q=0.1");
}

TEST(ParseAcceptLanguage, ReadsQualitiesAndOrdersStably) {
  // An unreadable quality drops "de", the last of two qualities wins for "fr", and the tie at 0.7
  // keeps header order.
  EXPECT_EQ(parseAcceptLanguage("de;q=abc, fr;q=0.5;q=0.7, it;level=1, EN_gb;Q=2, ;q=1, es;q=0.7"),
            (std::vector<LanguageRange>{{2, "en-gb"}, {1, "it"}, {0.7, "fr"}, {0.7, "es"}}));
  EXPECT_TRUE(parseAcceptLanguage("   ").empty());
  EXPECT_TRUE(parseAcceptLanguage(std::nullopt).empty());
  EXPECT_EQ(parseAcceptLanguage("x;q=-1"), (std::vector<LanguageRange>{{-1, "x"}}));
}

struct MatchCase {
  std::string header;
  Strings supported;
  std::optional<std::string> wildcard;
  std::optional<std::string> expected;
};

TEST(NegotiateLanguage, PicksSupportedLanguages) {
  // A range matches its base or a regional form of itself, but not a sibling: "en-gb" finds "en",
  // never "en-US". Quality 0 rules a language out even for the wildcard, and of two spellings the
  // later one is returned.
  const std::vector<MatchCase> cases = {
      {"fr-CH, fr;q=0.9, en;q=0.8", {"en", "de"}, std::nullopt, "en"},
      {"en-gb", {"en-US"}, std::nullopt, std::nullopt},
      {"en-gb", {"en", "en-US"}, std::nullopt, "en"},
      {"ru", {"de", "ru-RU"}, std::nullopt, "ru-RU"},
      {"pt-br", {"pt_BR"}, std::nullopt, "pt_BR"},
      {"en;q=0, *", {"en-US", "de"}, "en-US", std::nullopt},
      {"*", {"en-US", "de"}, "DE", "de"},
      {"*", {"en-US", "de"}, std::nullopt, std::nullopt},
      {"de;q=0, de-AT", {"de-AT"}, std::nullopt, std::nullopt},
      {"   ", {"en"}, "en", std::nullopt},
      {"es, en", {"en", "EN"}, std::nullopt, "EN"},
  };
  for (const MatchCase& each : cases) {
    EXPECT_EQ(negotiateLanguage(each.header, each.supported, each.wildcard), each.expected) << each.header;
  }
}

}  // namespace accept_language_test
}  // namespace tovik::app
