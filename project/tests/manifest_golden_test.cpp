/*
 * Runs project.json text through decodeManifest into a ProjectManifest and back out through
 * encodeManifestText or toJson. Results are compared as exact strings, so key order, indentation,
 * number form and the final newline all count. Larger cases use stored JSON files, and small edge
 * cases sit in a table that drives one parameterized test. The copy test also encodes the original
 * afterwards, to show that building a changed copy leaves it alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "project/manifest/manifest_io.h"
#include "project/manifest/project_manifest.h"

namespace tovik::project {
namespace {

// The folder comes from a macro set at build time, so the tests do not depend on the directory
// they are started from.
std::string readManifestData(const std::string& relative) {
  return base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/" + relative);
}

TEST(ManifestGolden, FullManifestRoundTripsByteForByte) {
  const std::string text = readManifestData("manifest/full.json");
  const ProjectManifest manifest = decodeManifest(text);
  // This holds only while full.json is itself in the writer's canonical form. Reformatting that
  // file by hand breaks the test although its meaning stays the same.
  EXPECT_EQ(encodeManifestText(manifest), text);

  EXPECT_EQ(manifest.schemaVersion, 2);
  // ASSERT stops the test here if the value is absent, because the next line dereferences the
  // optional.
  ASSERT_TRUE(manifest.designWidth);
  EXPECT_EQ(*manifest.designWidth, 390.0);
  ASSERT_EQ(manifest.configurations.size(), 2u);
  // The lookup gives a pointer, null when no name matches. Names match case-sensitively:
  // "Shop_web" below finds nothing.
  const BuildConfiguration* web = manifest.configurationByName("shop_web");
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->displayName(), "Shop");
  EXPECT_EQ(web->siteOrigin(), "https://shop.example.com");
  EXPECT_EQ(web->theme, (ProjectTheme{"data/theme/site.json", "data/theme/site.json"}));
  EXPECT_EQ(manifest.configurationByName("Shop_web"), nullptr);
  ASSERT_TRUE(manifest.git);
  EXPECT_EQ(manifest.git->policy.integration, GitIntegration::squash);
  // An empty prefix is a real value and must not be replaced by the default "feature/".
  EXPECT_EQ(manifest.git->policy.featurePrefix, "");
  ASSERT_TRUE(manifest.brandKit);
  EXPECT_EQ(manifest.brandKit->revision, 7);
}

TEST(ManifestGolden, TolerantReadDropsUnusableValuesAndWritesCanonically) {
  const ProjectManifest manifest = decodeManifest(readManifestData("manifest/tolerant_in.json"));
  EXPECT_EQ(encodeManifestText(manifest), readManifestData("manifest/tolerant_out.json"));
  EXPECT_EQ(manifest.title, "Shop");
  // Unusable values read as absent instead of failing the whole read, so one bad field does not
  // cost the user the rest of the manifest.
  EXPECT_FALSE(manifest.version);
  EXPECT_FALSE(manifest.update);
  EXPECT_FALSE(manifest.remote);
  EXPECT_EQ(manifest.minRuntime, 4);
}

TEST(ManifestGolden, CopiesKeepEveryFieldTheyDoNotReplace) {
  const ProjectManifest original = decodeManifest(readManifestData("manifest/copy_in.json"));
  std::vector<BuildConfiguration> renamed;
  for (const auto& configuration : original.configurations) {
    renamed.push_back(configuration.copyWith("orchard_web", ProjectLocales{"de"}));
  }
  // In copyWith, std::nullopt means "keep the current value", so it cannot clear the remote. That
  // is why withoutRemote exists as a separate step.
  const ProjectGit git = original.git->withoutRemote().copyWith(
      std::nullopt, std::nullopt, original.git->policy.copyWith({.pushOnCommit = false}));
  // Every call in the chain returns a new value, and the next call starts from that one.
  const ProjectManifest copy = original.copyWith(renamed)
                                   .withGit(git)
                                   .withRemote(ProjectRemote{"p_garden", {}, {}, {}, "garden", {}})
                                   .withBrandKit(ArtifactRef{"bk_new", {}, {}, {}})
                                   .withMinRuntime(5);
  // Comparing the whole text catches a field that a copy method forgets to carry over, since it
  // would be missing from the output.
  EXPECT_EQ(encodeManifestText(copy), readManifestData("manifest/copy_out.json"));
  // The original value is unchanged.
  EXPECT_EQ(encodeManifestText(original), readManifestData("manifest/copy_in.json"));
}

TEST(ManifestGolden, EmptyObjectWritesOnlyConfigurations) {
  const ProjectManifest manifest = ProjectManifest::fromJson(base::Json::object());
  // Version 1 is what an absent schemaVersion means, and the writer leaves it out, as the text
  // below shows.
  EXPECT_EQ(manifest.schemaVersion, 1);
  EXPECT_TRUE(manifest.configurations.empty());
  EXPECT_TRUE(manifest.domains.empty());
  EXPECT_FALSE(manifest.docs);
  EXPECT_FALSE(manifest.git);
  EXPECT_EQ(encodeManifestText(manifest), "{\n  \"configurations\": []\n}\n");
}

// Each row: the project.json text and what the canonical writer makes of it.
struct ManifestEdgeCase {
  // Becomes the suffix of the test name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  const char* input;
  const char* written;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ManifestEdgeCase. It makes failures show the row's name.
void PrintTo(const ManifestEdgeCase& row, std::ostream* out) { *out << row.name; }

class ManifestEdgeCases : public ::testing::TestWithParam<ManifestEdgeCase> {};

TEST_P(ManifestEdgeCases, ReadsAndWritesAsExpected) {
  const ManifestEdgeCase& row = GetParam();
  EXPECT_EQ(base::writeCompactJson(decodeManifest(row.input).toJson()), row.written);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ManifestEdgeCases,
    ::testing::Values(
        ManifestEdgeCase{"schemaVersion2Kept", R"({"schemaVersion": 2})",
                         R"({"schemaVersion":2,"configurations":[]})"},
        ManifestEdgeCase{"schemaVersionNullIsOne", R"({"schemaVersion": null})", R"({"configurations":[]})"},
        ManifestEdgeCase{"blankTitleAbsent", R"({"title": "   "})", R"({"configurations":[]})"},
        ManifestEdgeCase{"titleTrimmed", R"({"title": " \u00a0Shop\t"})",
                         R"({"title":"Shop","configurations":[]})"},
        ManifestEdgeCase{"titleNotTextAbsent", R"({"title": 5})", R"({"configurations":[]})"},
        ManifestEdgeCase{"zeroWidthAbsent", R"({"designWidth": 0})", R"({"configurations":[]})"},
        ManifestEdgeCase{"negativeWidthAbsent", R"({"designWidth": -5})", R"({"configurations":[]})"},
        ManifestEdgeCase{"realWidthKept", R"({"designWidth": 412.5})",
                         R"({"designWidth":412.5,"configurations":[]})"},
        ManifestEdgeCase{"emptyDocsKept", R"({"docs": []})", R"({"docs":[],"configurations":[]})"},
        ManifestEdgeCase{"emptyDomainsNotWritten", R"({"domains": []})", R"({"configurations":[]})"},
        ManifestEdgeCase{"intervalTruncated", R"({"update": {"intervalMinutes": 15.9}})",
                         R"({"configurations":[],"update":{"intervalMinutes":15}})"},
        ManifestEdgeCase{"emptyPolicyTextKept", R"({"update": {"policy": ""}})",
                         R"({"configurations":[],"update":{"policy":""}})"},
        ManifestEdgeCase{"updateNotObjectAbsent", R"({"update": "daily"})", R"({"configurations":[]})"},
        ManifestEdgeCase{"remoteNullFieldsAbsent", R"({"remote": {"projectId": "p", "orgId": null}})",
                         R"({"configurations":[],"remote":{"projectId":"p"}})"},
        ManifestEdgeCase{"brandKitWithoutUidAbsent", R"({"brandKit": {"uid": ""}})",
                         R"({"configurations":[]})"},
        ManifestEdgeCase{"minRuntimeNegativeTruncated", R"({"minRuntime": -2.7})",
                         R"({"configurations":[],"minRuntime":-2})"},
        ManifestEdgeCase{"gitTextAbsent", R"({"git": "yes"})", R"({"configurations":[]})"},
        ManifestEdgeCase{"themeObjectOneMode", R"({"theme": {"dark": "d.json", "light": ""}})",
                         R"({"theme":{"dark":"d.json"},"configurations":[]})"},
        ManifestEdgeCase{"localesObject", R"({"locales": {"default": "fr"}})",
                         R"({"locales":{"default":"fr"},"configurations":[]})"}),
    [](const ::testing::TestParamInfo<ManifestEdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovik::project
