/*
 * Checks template descriptions, the plans built from them and the brand kit generator, all in
 * memory. A ScaffoldPlan is the common result: instantiation builds one from template files,
 * withWebLocale returns an adjusted one, and the generator makes one from a name and an id.
 * Several tests pick files by position, so the order of files in a plan is part of what they
 * check. Longer expected texts come from the test data folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "project/brandkit/brand_kit.h"
#include "project/brandkit/brand_kit_file.h"
#include "project/manifest/document_decoding.h"
#include "project/manifest/manifest_io.h"
#include "project/templates/project_generator.h"
#include "project/templates/project_template.h"
#include "project/templates/scaffold_plan.h"
#include "project/templates/template_instantiator.h"
#include "project/templates/web_locale.h"

namespace tovik::project {
namespace {

std::string planReadData(const std::string& relative) {
  return base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/" + relative);
}

// Keeps the order of the plan, so comparing the result checks order as well as presence.
std::vector<std::string> pathsOf(const ScaffoldPlan& plan) {
  std::vector<std::string> paths;
  for (const auto& file : plan.files) paths.push_back(file.path);
  return paths;
}

ProjectTemplate templateOf(const char* text) {
  return ProjectTemplate::fromJson(decodeDocumentObject(text, "template.json"));
}

TEST(TemplateDescription, RoundTripsByteForByte) {
  const std::string text = planReadData("templates/template.json");
  const ProjectTemplate projectTemplate = templateOf(text.c_str());
  // The comparison covers key order, spacing and the final newline too, so the data file must be
  // in exactly the form the writer produces.
  EXPECT_EQ(base::writePrettyJson(projectTemplate.toJson()), text);
  EXPECT_EQ(projectTemplate.tags, (std::vector<std::string>{"commerce", ""}));
  EXPECT_EQ(projectTemplate.order, -3);
}

TEST(TemplateDescription, DefaultsAndDroppedValues) {
  // Unusable values fall back to defaults instead of failing: the empty name takes the id, the
  // text in tags gives no tags, and 2.5 is not a whole number, so order is 0.
  const ProjectTemplate bare =
      templateOf(R"({"id": "blank", "name": "", "tags": "x", "icon": "", "order": 2.5, "description": 4})");
  EXPECT_EQ(bare.name, "blank");
  EXPECT_TRUE(bare.tags.empty());
  EXPECT_FALSE(bare.icon);
  EXPECT_EQ(bare.order, 0);
  // Defaults are not written back, apart from the name taken from the id.
  EXPECT_EQ(base::writeCompactJson(bare.toJson()), R"({"id":"blank","name":"blank"})");
}

TEST(ScaffoldPlanDirectories, ParentsBeforeChildren) {
  struct Row {
    std::vector<std::string> files;
    std::vector<std::string> folders;
  };
  // Folders come out by depth, so "top" precedes "deep/er" and each can be created in turn.
  // Repeated and leading slashes add no empty folder, and shared parents appear once.
  const Row rows[] = {
      {{"a/b/c.txt", "a/d.txt", "e.txt"}, {"a", "a/b"}},
      {{"x.txt", "y.txt"}, {}},
      {{"a//b///c.txt", "/d.txt"}, {"a", "a/b"}},
      {{"deep/er/est/f", "top/g"}, {"deep", "top", "deep/er", "deep/er/est"}},
  };
  for (const Row& row : rows) {
    ScaffoldPlan plan;
    for (const auto& path : row.files) plan.files.push_back(ScaffoldFile::text(path, ""));
    EXPECT_EQ(plan.directories(), row.folders) << row.files.front();
  }
}

TEST(TemplateInstantiation, RenamesConfigurationsAndOrdersFiles) {
  // The .tovik entries and template.json must not reach the plan, whether they arrive as text or
  // as binary.
  const OrderedEntries<std::string> textFiles = {
      {".tovik/state.json", "{}"},
      {"tovik/main.tovik", "Column\n  Text hello\n"},
      {"template.json", R"({"id": "starter"})"},
      {"project.json", planReadData("templates/starter_project_in.json")},
  };
  const OrderedEntries<std::vector<std::uint8_t>> binaryFiles = {
      {"assets/logo.png", {0x89, 'P', 'N', 'G'}},
      {".tovik/cache.bin", {1}},
  };
  const TemplateInstance instance = TemplateInstantiator::instantiate(binaryFiles, textFiles, "shop_app");
  // Text files come first, in their given order, although the binary ones are the first argument.
  EXPECT_EQ(pathsOf(instance.plan),
            (std::vector<std::string>{"tovik/main.tovik", "project.json", "assets/logo.png"}));
  EXPECT_EQ(instance.plan.files[0].content, "Column\n  Text hello\n");
  EXPECT_FALSE(instance.plan.files[0].bytes);
  EXPECT_EQ(instance.plan.files[1].content, planReadData("templates/starter_project_out.json"));
  // A binary file carries its data in bytes and leaves content empty; a text file does the
  // opposite.
  EXPECT_EQ(instance.plan.files[2].content, "");
  EXPECT_EQ(instance.plan.files[2].bytes, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
}

// The manifest sits at index 1, where the locale tests look for it, and further paths follow it.
ScaffoldPlan planWithManifest(const char* manifestText, std::vector<std::string> otherPaths = {}) {
  ScaffoldPlan plan;
  plan.files.push_back(ScaffoldFile::text("tovik/main.tovik", "Column"));
  plan.files.push_back(ScaffoldFile::text("project.json", manifestText));
  for (auto& path : otherPaths) plan.files.push_back(ScaffoldFile::text(std::move(path), "{}"));
  return plan;
}

// Only the first configuration is a website, so only that one should gain a locale.
constexpr const char* kWebsiteManifest =
    R"({"title": "Site", "configurations": [{"name": "s_web", "target": "web", "kind": "website"},
        {"name": "s_app", "target": "android"}]})";

TEST(WebLocale, AddsTheLocaleAndAStringsFile) {
  const ScaffoldPlan adjusted = withWebLocale(planWithManifest(kWebsiteManifest), "ru");
  EXPECT_EQ(pathsOf(adjusted),
            (std::vector<std::string>{"tovik/main.tovik", "project.json", "data/strings/ru.arb"}));
  const ProjectManifest manifest = decodeManifest(adjusted.files[1].content);
  EXPECT_EQ(manifest.title, "Site");
  EXPECT_EQ(manifest.configurations[0].locales, ProjectLocales{"ru"});
  EXPECT_FALSE(manifest.configurations[1].locales);
  // The changed manifest is written anew by encodeManifest, so the spacing of the original text is
  // lost.
  EXPECT_EQ(adjusted.files[1].content, ProjectGenerator::encodeManifest(manifest));
  EXPECT_EQ(adjusted.files[2].content, "{}\n");
}

TEST(WebLocale, KeepsAnExistingStringsFile) {
  // An existing ru.json already counts as the strings file for ru, so no ru.arb is added beside
  // it.
  const ScaffoldPlan adjusted =
      withWebLocale(planWithManifest(kWebsiteManifest, {"data/strings/ru.json"}), "ru");
  EXPECT_EQ(pathsOf(adjusted),
            (std::vector<std::string>{"tovik/main.tovik", "project.json", "data/strings/ru.json"}));
  // The manifest still receives the locale even though no file was added.
  EXPECT_NE(adjusted.files[1].content, kWebsiteManifest);
}

TEST(WebLocale, UnchangedWhenNothingNeedsIt) {
  // This website already has "en", which must not be replaced or extended.
  const char* withLocales =
      R"({"configurations": [{"name": "s", "target": "web", "kind": "website", "locales": "en"}]})";
  // A web target alone is not enough; the configuration also needs the kind "website".
  const char* appsOnly = R"({"configurations": [{"name": "s", "target": "web"}]})";
  for (const char* manifest : {withLocales, appsOnly}) {
    const ScaffoldPlan plan = planWithManifest(manifest);
    const ScaffoldPlan result = withWebLocale(plan, "ru");
    EXPECT_EQ(pathsOf(result), pathsOf(plan));
    // Comparing the raw text shows that the manifest was not even decoded and written again, which
    // would have changed its spacing.
    EXPECT_EQ(result.files[1].content, manifest);
  }
  EXPECT_EQ(withWebLocale(planWithManifest(kWebsiteManifest), std::nullopt).files[1].content,
            kWebsiteManifest);
  // An empty locale acts like an absent one: the plan keeps its two files.
  EXPECT_EQ(withWebLocale(planWithManifest(kWebsiteManifest), "").files.size(), 2u);
  ScaffoldPlan noManifest;
  // Only project.json at the top of the plan is the manifest; one in a subfolder is left alone.
  noManifest.files.push_back(ScaffoldFile::text("a/project.json", kWebsiteManifest));
  EXPECT_EQ(withWebLocale(noManifest, "ru").files.size(), 1u);
}

TEST(ProjectGeneration, BrandKitPlanMatchesGoldenFiles) {
  const ScaffoldPlan plan = ProjectGenerator::brandKit("Sunrise Studio", "bk_5e1f00aa");
  EXPECT_EQ(pathsOf(plan), (std::vector<std::string>{"project.json", "brandkit.json"}));
  EXPECT_EQ(plan.files[0].content, planReadData("templates/brandkit_project.json"));
  EXPECT_EQ(plan.files[1].content, planReadData("templates/brandkit_kit.json"));
  // The generated files read back as the models they came from.
  EXPECT_EQ(decodeManifest(plan.files[0].content).configurations[0].name, "Sunrise Studio_brandkit");
  // Decoding the written kit must give back an equal model, so a field lost in writing or reading
  // would show here even if the golden file lacked it too.
  EXPECT_EQ(decodeBrandKit(plan.files[1].content),
            ProjectGenerator::defaultBrandKit("Sunrise Studio", "bk_5e1f00aa"));
}

TEST(ProjectGeneration, ConfigNameAndDefaultKit) {
  EXPECT_EQ(ProjectGenerator::composeConfigName("Sunrise", "brandkit"), "Sunrise_brandkit");
  const BrandKit kit = ProjectGenerator::defaultBrandKit("", "bk_1");
  EXPECT_EQ(kit.colors.size(), 14u);
  // Looking up the colour by index fixes its place in the list as well as its values.
  EXPECT_EQ(kit.colors[7], (BrandColor{"textMuted", "text", "#9914082F", "#8CEBE9FE"}));
  // Must stop the test when absent, since the next lines dereference it.
  ASSERT_TRUE(kit.typography);
  EXPECT_EQ(kit.typography->styles.size(), 5u);
  EXPECT_FALSE(kit.typography->fontFamilyMono);
  // An empty name is not written.
  EXPECT_EQ(base::parseJson(encodeBrandKitText(kit)).contains("name"), false);
}

}  // namespace
}  // namespace tovik::project
