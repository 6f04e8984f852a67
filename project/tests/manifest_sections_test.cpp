/*
 * Covers the parts of a manifest one by one: build configurations, theme, locales and the git
 * section with its policy. Each part is read with its fromJson, compared as a value and often
 * written back through toJson, which shows which defaults are written and which are left out.
 * Tables of small JSON inputs pin down how wrong types and empty text are treated. The copy
 * methods are checked for keeping whatever they were not asked to change.
 */
#include <gtest/gtest.h>

#include "base/json/json.h"
#include "project/manifest/build_configuration.h"
#include "project/manifest/git_policy.h"
#include "project/manifest/project_git.h"
#include "project/manifest/project_locales.h"
#include "project/manifest/project_theme.h"

namespace tovik::project {
namespace {

using base::Json;
using base::parseJson;

BuildConfiguration configuration(const char* text) { return BuildConfiguration::fromJson(parseJson(text)); }

TEST(ManifestSections, ConfigurationKindAppIsTheDefaultAndNotWritten) {
  const auto implicit = configuration(R"({"name": "a", "target": "web"})");
  const auto explicitApp = configuration(R"({"name": "a", "target": "web", "kind": "app"})");
  EXPECT_EQ(implicit.kind, "app");
  // Equality cannot tell a written "app" from a missing kind, so the choice to omit it in toJson
  // loses nothing.
  EXPECT_EQ(implicit, explicitApp);
  EXPECT_EQ(base::writeCompactJson(explicitApp.toJson()), R"({"name":"a","target":"web"})");
  // A kind that is not text falls back to the default instead of failing.
  EXPECT_EQ(configuration(R"({"name": "a", "target": "web", "kind": 3})").kind, "app");
}

TEST(ManifestSections, ConfigurationSettingsKeepValuesExactly) {
  const auto read =
      configuration(R"({"name": "a", "target": "web", "settings": {"n": 2.0, "o": {"x": [1]}}})");
  // The number must come back as 2.0, not 2, so settings have to be kept as JSON values and not
  // converted on the way.
  EXPECT_EQ(base::writeCompactJson(read.toJson()),
            R"({"name":"a","target":"web","settings":{"n":2.0,"o":{"x":[1]}}})");
}

TEST(ManifestSections, CopyWithNameKeepsEverythingElse) {
  // The optional fields are filled, and kind is not the default, so a field dropped by copyWith
  // makes the comparison below fail.
  const auto original = configuration(
      R"({"name": "a", "target": "android", "kind": "website", "artifact": "aab", "entry": "e.tovik",
          "theme": "t.json", "locales": "ru", "plugins": ["p"], "permissions": ["c"],
          "pages": {"/x": "x.tovik"}, "settings": {"k": 1}})");
  const auto copy = original.copyWith("b");
  EXPECT_EQ(copy.name, "b");
  // The expected value is built by plain assignment, which keeps the check independent of
  // copyWith.
  BuildConfiguration expected = original;
  expected.name = "b";
  EXPECT_EQ(copy, expected);
  EXPECT_EQ(original.copyWith(std::nullopt, ProjectLocales{"de"}).locales, ProjectLocales{"de"});
}

TEST(ManifestSections, DisplayNameAndSiteOrigin) {
  struct Row {
    const char* settings;
    std::optional<std::string> displayName;
    std::optional<std::string> origin;
  };
  const Row rows[] = {
      {R"({"displayName": "Shop", "appName": "App"})", "Shop", std::nullopt},
      {R"({"displayName": "", "appName": "App"})", "App", std::nullopt},
      {R"({"appName": 3})", std::nullopt, std::nullopt},
      {R"({"origin": "https://shop.example.com/"})", std::nullopt, "https://shop.example.com"},
      {R"({"origin": "https://shop.example.com:8443/base/"})", std::nullopt,
       "https://shop.example.com:8443/base"},
      {R"({"origin": "http://shop.example.com"})", std::nullopt, "http://shop.example.com"},
      {R"({"origin": "shop.example.com"})", std::nullopt, std::nullopt},
      {R"({"origin": "/site"})", std::nullopt, std::nullopt},
      {R"({"origin": "https://"})", std::nullopt, std::nullopt},
      {R"({"origin": " https://shop.example.com"})", std::nullopt, std::nullopt},
      {R"({"origin": "mailto:someone@example.com"})", std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) {
    Json object = parseJson(R"({"name": "a", "target": "web"})");
    object["settings"] = parseJson(row.settings);
    const auto read = BuildConfiguration::fromJson(object);
    EXPECT_EQ(read.displayName(), row.displayName) << row.settings;
    EXPECT_EQ(read.siteOrigin(), row.origin) << row.settings;
  }
}

TEST(ManifestSections, TextForms) {
  EXPECT_EQ(configuration(R"({"name": "shop_web", "target": "web", "kind": "website"})").toString(),
            "BuildConfiguration(shop_web \u2192 web [website])");
  // An absent mode is printed as the word null.
  EXPECT_EQ((ProjectTheme{"l.json", std::nullopt}).toString(), "ProjectTheme(light: l.json, dark: null)");
  EXPECT_EQ((ProjectLocales{"ru"}).toString(), "ProjectLocales(default: ru)");
}

TEST(ManifestSections, ThemeAndLocaleForms) {
  // A single string stands for both modes, and two equal modes are written back as a single string
  // below.
  EXPECT_EQ(ProjectTheme::fromJson(Json("t.json")), (ProjectTheme{"t.json", "t.json"}));
  EXPECT_EQ(ProjectTheme::fromJson(Json("")), std::nullopt);
  // When neither mode holds usable text there is no theme at all, rather than a theme with two
  // empty modes.
  EXPECT_EQ(ProjectTheme::fromJson(parseJson(R"({"light": 1, "dark": ""})")), std::nullopt);
  EXPECT_EQ(ProjectTheme::fromJson(Json(3)), std::nullopt);
  EXPECT_EQ(base::writeCompactJson((ProjectTheme{"a", "a"}).toJson()), R"("a")");
  EXPECT_EQ(base::writeCompactJson((ProjectTheme{"a", "b"}).toJson()), R"({"light":"a","dark":"b"})");
  // Unlike a theme, locales read from the short string form are written in the object form.
  EXPECT_EQ(base::writeCompactJson(ProjectLocales::fromJson(Json("ru"))->toJson()), R"({"default":"ru"})");
  EXPECT_EQ(ProjectLocales::fromJson(Json("")), std::nullopt);
  EXPECT_EQ(ProjectLocales::fromJson(parseJson(R"({"default": 5})")), std::nullopt);
}

TEST(ManifestSections, GitSectionDefaultsAndCopies) {
  // An empty object still yields a git section filled with defaults, whereas a value that is not
  // an object yields none.
  const auto git = ProjectGit::fromJson(Json::object());
  ASSERT_TRUE(git);
  EXPECT_FALSE(git->hasRemote());
  EXPECT_EQ(git->defaultBranch, "main");
  EXPECT_EQ(git->policy, GitPolicy{});
  // The git section writes its defaults out in full, in contrast to a configuration's kind. Here
  // only the absent remote is omitted.
  EXPECT_EQ(
      base::writeCompactJson(git->toJson()),
      R"({"defaultBranch":"main","policy":{"flow":"trunk","integration":"rebase","featurePrefix":"feature/",)"
      R"("requireUpToDateBeforePush":true,"autoCommitOnCloudPublish":false,"protectMain":true,)"
      R"("deleteBranchOnFinish":true,"pushOnCommit":true}})");
  EXPECT_EQ(ProjectGit::fromJson(Json("git")), std::nullopt);

  const auto linked = ProjectGit::fromJson(parseJson(R"({"remote": "r", "defaultBranch": "dev"})"));
  ASSERT_TRUE(linked);
  // The designated initializer names just the fields to replace, and the others keep the value
  // they have in linked->policy.
  GitPolicy squash = linked->policy.copyWith({.integration = GitIntegration::squash});
  const auto withPolicy = linked->copyWith(std::nullopt, std::nullopt, squash);
  EXPECT_EQ(withPolicy.remote, "r");
  EXPECT_EQ(withPolicy.policy.integration, GitIntegration::squash);
  // Dropping the remote must not reset the branch or the policy to their defaults.
  const auto unlinked = withPolicy.withoutRemote();
  EXPECT_FALSE(unlinked.remote);
  EXPECT_EQ(unlinked.defaultBranch, "dev");
  EXPECT_EQ(unlinked.policy, squash);
}

TEST(ManifestSections, GitPolicyFieldByField) {
  struct Row {
    const char* json;
    GitPolicy expected;
  };
  GitPolicy merge;
  merge.integration = GitIntegration::merge;
  GitPolicy emptyPrefix;
  emptyPrefix.featurePrefix = "";
  GitPolicy noPush;
  noPush.pushOnCommit = false;
  GitPolicy flow;
  flow.flow = "gitflow";
  // Each bad value costs only its own field, which takes its default. Nothing is converted: the
  // text "false" and the number 0 both leave pushOnCommit true. Names are case-sensitive, so
  // "Merge" falls back to rebase. Empty text is valid for featurePrefix but not for flow.
  const Row rows[] = {
      {R"([1, 2])", GitPolicy{}},
      {R"({"integration": "merge"})", merge},
      {R"({"integration": "Merge"})", GitPolicy{}},
      {R"({"integration": "rebase"})", GitPolicy{}},
      {R"({"integration": 1})", GitPolicy{}},
      {R"({"featurePrefix": ""})", emptyPrefix},
      {R"({"featurePrefix": 7})", GitPolicy{}},
      {R"({"pushOnCommit": "false"})", GitPolicy{}},
      {R"({"pushOnCommit": 0})", GitPolicy{}},
      {R"({"pushOnCommit": false})", noPush},
      {R"({"flow": ""})", GitPolicy{}},
      {R"({"flow": "gitflow"})", flow},
  };
  for (const Row& row : rows) EXPECT_EQ(GitPolicy::fromJson(parseJson(row.json)), row.expected) << row.json;
  EXPECT_EQ(base::writeCompactJson(emptyPrefix.toJson()).find(R"("featurePrefix":"")") != std::string::npos,
            true);
  // copyWith never changes the flow.
  EXPECT_EQ(flow.copyWith({.protectMain = false}).flow, "gitflow");
  // Unequal values may share a hash in general, but a hash that ignored integration would give
  // these two the same result every time.
  EXPECT_NE(std::hash<GitPolicy>{}(merge), std::hash<GitPolicy>{}(GitPolicy{}));
}

}  // namespace
}  // namespace tovik::project
