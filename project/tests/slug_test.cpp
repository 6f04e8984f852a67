/*
 * Checks how names become slugs, how slugs are validated and how the next free candidate is
 * formed. The first two tests run tables of rows, with a field in each row choosing the project,
 * directory or workspace rules. Length limits matter throughout, because cutting a slug can leave
 * a hyphen at its end that must go as well.
 */
#include "project/slugs/slug.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tovik::project {
namespace {

TEST(Slug, Derivations) {
  // Cut to 40 characters this ends in the hyphen, which is then dropped, leaving 39.
  const std::string sixty = std::string(39, 'a') + "-" + std::string(20, 'b');
  struct Row {
    const char* function;
    std::string input;
    std::string expected;
  };
  // Cyrillic is transliterated, but other letters outside ASCII only break words, so "Café Olé"
  // gives "caf-ol". Short directory and workspace names gain a suffix, while names with nothing
  // usable stay empty.
  const Row rows[] = {
      {"project", "Мой Проект 2024!", "moy-proekt-2024"},
      {"project", "Ёлка", "elka"},
      {"project", "Объект", "obekt"},
      {"project", "Щука і ґанок, ўсё", "schuka-i-ganok-use"},
      {"project", "Їжак Єва", "yizhak-yeva"},
      {"project", "Café Olé", "caf-ol"},
      {"project", "!!! ---   ", ""},
      {"project", "日本語", ""},
      {"project", "  Hello,   World  ", "hello-world"},
      {"project", sixty, std::string(39, 'a')},
      {"project", std::string(50, 'x'), std::string(40, 'x')},
      {"directory", "my_app", "my-app"},
      {"directory", "ab", "ab-app"},
      {"directory", "___", ""},
      {"directory", "x", "x-app"},
      {"workspace", "QA", "qa-space"},
      {"workspace", "", ""},
      {"workspace", std::string(70, 'w'), std::string(63, 'w')},
  };
  for (const Row& row : rows) {
    const std::string function = row.function;
    const std::string result = function == "project"     ? slugifyProject(row.input)
                               : function == "directory" ? slugFromDirectoryName(row.input)
                                                         : slugifyWorkspace(row.input);
    EXPECT_EQ(result, row.expected) << row.function << " " << row.input;
  }
  // The cut leaves "abc-", and the hyphen goes too.
  EXPECT_EQ(trimToLimit("abc-def", 4), "abc");
  EXPECT_EQ(trimToLimit("abc", 3), "abc");
  EXPECT_EQ(slugify("Abc Def", 5), "abc-d");
}

TEST(Slug, Validation) {
  const std::string slug41(41, 'a');
  const std::string slug63(63, 'a');
  struct Row {
    std::string slug;
    bool workspace;
    std::optional<SlugIssue> issue;
  };
  // Workspaces accept 63 characters and names such as "api" that are reserved for projects. Double
  // hyphens inside a slug are allowed.
  const Row rows[] = {
      {"", false, SlugIssue::empty},
      {"ab", false, SlugIssue::tooShort},
      {slug41, false, SlugIssue::tooLong},
      {"-shop", false, SlugIssue::badEdges},
      {"shop-", false, SlugIssue::badEdges},
      {"Shop", false, SlugIssue::badCharacters},
      {"sh_op", false, SlugIssue::badCharacters},
      {"шоп", false, SlugIssue::badCharacters},
      {"api", false, SlugIssue::reserved},
      {"registry", false, SlugIssue::reserved},
      {"my--shop", false, std::nullopt},
      {"shop-2024", false, std::nullopt},
      {"api", true, std::nullopt},
      {slug63, true, std::nullopt},
      {slug63 + "a", true, SlugIssue::tooLong},
      {slug63, false, SlugIssue::tooLong},
  };
  for (const Row& row : rows) {
    const auto issue = row.workspace ? validateWorkspaceSlug(row.slug) : validateProjectSlug(row.slug);
    EXPECT_EQ(issue, row.issue) << row.slug << (row.workspace ? " (workspace)" : "");
  }
  const std::string_view reserved[] = {"mine"};
  EXPECT_EQ(validateSlug("mine", 10, reserved), SlugIssue::reserved);
}

TEST(Slug, NextSlug) {
  std::string hyphenAt38 = std::string(37, 'a') + "-" + "bc";
  ASSERT_EQ(hyphenAt38.size(), 40u);
  EXPECT_EQ(nextSlug("shop"), "shop-2");
  // An existing number is not raised; the suffix is simply added again.
  EXPECT_EQ(nextSlug("shop-2"), "shop-2-2");
  // Room for "-2" leaves 38 characters, the last of them a hyphen, so it is trimmed before the
  // suffix is added.
  EXPECT_EQ(nextSlug(hyphenAt38), std::string(37, 'a') + "-2");
  EXPECT_EQ(nextSlug(std::string(40, 'z')), std::string(38, 'z') + "-2");
  EXPECT_EQ(nextSlug(std::string(40, 'z')).size(), 40u);
}

}  // namespace
}  // namespace tovik::project
