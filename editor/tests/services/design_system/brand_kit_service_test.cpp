#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/regex/js_regex.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/design_system/brand_import_wiring.h"
#include "editor/services/design_system/brand_kit_repository.h"
#include "editor/services/design_system/brand_kit_service.h"
#include "project/brandkit/brand_kit.h"
#include "project/templates/scaffold_plan.h"

namespace tovik::editor {
namespace {

struct KitBench {
  base::TempDir root{"editor-brandkit"};
  std::string project = root.file("app");
  std::string kitFolder = root.file("kits/bk_00c0ffee");
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  BrandKitService service{files};

  KitBench() {
    // The trash of moved theme files stays inside the bench.
    ::setenv("XDG_DATA_HOME", root.file("share").c_str(), 1);
    put(project, "project.json", R"({"title": "App"})");
    put(project, "tovik/main.tovik", "// the home screen\nPage\n");
    put(project, "data/theme/light.json", R"({"colors": {"own": "#FF000000"}})");
    put(project, "data/theme/dark.json", R"({"colors": {"own": "#FFFFFFFF"}})");
    put(kitFolder, "fonts/Inter.ttf", "inter-bytes");
    put(kitFolder, "other/Inter.ttf", "inter-bold-bytes");
    put(kitFolder, "icons/brand.ttf", "icon-bytes");
  }
  ~KitBench() { ::unsetenv("XDG_DATA_HOME"); }

  static void put(const std::string& folder, const std::string& relative, const std::string& text) {
    base::makeDirectories(base::parentPath(folder + "/" + relative));
    base::writeFileAtomically(folder + "/" + relative, text);
  }
  std::string read(const std::string& relative) const { return base::readTextFile(project + "/" + relative); }
  bool has(const std::string& relative) const { return base::pathExists(project + "/" + relative); }
};

project::BrandKit sampleKit() {
  return project::BrandKit::fromJson(base::parseJson(R"({
    "uid": "bk_00c0ffee", "name": "Coffee",
    "colors": [{"token": "primary", "light": "#FF6F4E37", "dark": "#FFC8A27A"}],
    "typography": {"fontFamily": "Inter", "styles": {"h1": {"fontSize": 32}},
                   "fontAssets": {"Inter": "fonts/Inter.ttf", "Inter Bold": "other/Inter.ttf",
                                  "Escape": "../outside.ttf"}},
    "icons": [{"slug": "brand", "family": "BrandIcons", "path": "icons/brand.ttf", "styled": true}]
  })"));
}

TEST(BrandKitService, ApplyWritesTheLayersMacrosFontsIconsAndReferenceAndDetachTakesThemAway) {
  KitBench bench;
  KitBench::put(bench.project, "data/icons/icons.json", R"({"mine": {"family": "Mine", "path": "data/icons/mine.ttf"}})");
  KitBench::put(bench.project, "data/icons/mine.ttf", "mine");
  const project::BrandKit kit = sampleKit();
  bench.service.apply(bench.project, kit, bench.kitFolder).get();

  EXPECT_TRUE(bench.has("data/theme/brandkit/light.json"));
  EXPECT_TRUE(bench.has("data/theme/brandkit/dark.json"));
  EXPECT_NE(bench.read("data/theme/brandkit/light.json").find("#FF6F4E37"), std::string::npos);
  EXPECT_EQ(bench.read("data/theme/brandkit/README.md"),
            "# Generated — do not edit\n\nThese files are materialized from Brand Kit `bk_00c0ffee` (\"Coffee\") and are "
            "overwritten when the kit updates.\n\nTo override a token for THIS project only, set it in `../<mode>.json` "
            "(e.g. `../dark.json`) — those values win over the kit and are never touched here.\n");
  // The project's own themes went to the trash, not for good.
  EXPECT_FALSE(bench.has("data/theme/light.json"));
  EXPECT_TRUE(base::pathExists(bench.root.file("share/Trash/files/light.json")));
  EXPECT_EQ(bench.read("tovik/main.tovik"), "import _brand\n// the home screen\nPage\n");
  EXPECT_TRUE(bench.has("tovik/_brand.tovik"));
  // Two fonts sharing a file name end as one copy; a path leaving the kit is skipped.
  EXPECT_EQ(bench.read("data/fonts/Inter.ttf"), "inter-bold-bytes");
  EXPECT_EQ(base::parseJson(bench.read("data/fonts/fonts.json")),
            base::parseJson(R"({"Inter": "data/fonts/Inter.ttf", "Inter Bold": "data/fonts/Inter.ttf"})"));
  EXPECT_EQ(base::parseJson(bench.read("data/icons/icons.json")),
            base::parseJson(R"({"mine": {"family": "Mine", "path": "data/icons/mine.ttf"},
                                "brand": {"family": "BrandIcons", "path": "data/icons/brand.ttf", "styled": true}})"));
  EXPECT_EQ(bench.read("data/icons/.brandkit_icons.json"), "[\n  \"brand\"\n]\n");
  EXPECT_EQ(base::parseJson(bench.read("project.json"))["brandKit"], base::parseJson(R"({"uid": "bk_00c0ffee"})"));
  EXPECT_FALSE(bench.service.isStale(bench.project, kit).get());

  // A hand edit of the kit's layer makes the project stale; one of the project's own theme does not.
  KitBench::put(bench.project, "data/theme/dark.json", "{}");
  EXPECT_FALSE(bench.service.isStale(bench.project, kit).get());
  KitBench::put(bench.project, "data/theme/brandkit/dark.json", "{}");
  EXPECT_TRUE(bench.service.isStale(bench.project, kit).get());

  bench.service.detach(bench.project).get();
  EXPECT_FALSE(bench.has("data/theme/brandkit"));
  EXPECT_FALSE(bench.has("tovik/_brand.tovik"));
  EXPECT_FALSE(bench.has("data/fonts/Inter.ttf"));
  EXPECT_FALSE(bench.has("data/fonts/fonts.json"));
  EXPECT_FALSE(bench.has("data/icons/brand.ttf"));
  EXPECT_TRUE(bench.has("data/icons/mine.ttf"));
  EXPECT_EQ(base::parseJson(bench.read("data/icons/icons.json")),
            base::parseJson(R"({"mine": {"family": "Mine", "path": "data/icons/mine.ttf"}})"));
  EXPECT_EQ(bench.read("tovik/main.tovik"), "// the home screen\nPage\n");
  EXPECT_FALSE(base::parseJson(bench.read("project.json")).contains("brandKit"));
  EXPECT_TRUE(bench.has("data/theme/dark.json"));
}

TEST(BrandKitService, CleanUpDeletesOnlyFilesInsideTheProjectsFontAndIconFoldersNeverThroughALink) {
  KitBench bench;
  KitBench::put(bench.root.path(), "x", "outside the project");
  KitBench::put(bench.project, "data/precious.json", "keep");
  KitBench::put(bench.root.path(), "elsewhere/linked.ttf", "behind a link");
  base::makeDirectories(bench.project + "/data/fonts");
  ASSERT_EQ(::symlink(bench.root.file("elsewhere").c_str(), (bench.project + "/data/fonts/via").c_str()), 0);
  KitBench::put(bench.project, "data/fonts/fonts.json",
                R"({"a": "../x", "b": "data/precious.json", "c": "/etc/hostname", "d": "data/fonts/via/linked.ttf",
                    "e": "data/fonts/../../x"})");
  KitBench::put(bench.project, "data/icons/.brandkit_icons.json", R"(["evil"])");
  KitBench::put(bench.project, "data/icons/icons.json", R"({"evil": {"family": "E", "path": "data/precious.json"}})");

  bench.service.detach(bench.project).get();
  EXPECT_EQ(base::readTextFile(bench.root.file("x")), "outside the project");
  EXPECT_EQ(bench.read("data/precious.json"), "keep");
  EXPECT_EQ(base::readTextFile(bench.root.file("elsewhere/linked.ttf")), "behind a link");
  EXPECT_FALSE(bench.has("data/fonts/fonts.json"));
  EXPECT_FALSE(bench.has("data/icons/icons.json"));
}

TEST(BrandKitService, ASecondKitKeepsTheThemesTheUserMadeSinceTheFirst) {
  KitBench bench;
  bench.service.apply(bench.project, sampleKit(), bench.kitFolder).get();
  KitBench::put(bench.project, "data/theme/dark.json", R"({"colors": {"override": "#FF123456"}})");
  bench.service.apply(bench.project, sampleKit(), bench.kitFolder).get();
  EXPECT_TRUE(bench.has("data/theme/dark.json"));
}

TEST(BrandImportWiring, TheFirstMeaningfulLineCarriesTheBrandImport) {
  EXPECT_EQ(brandImportToken("tovik/main.tovik"), "_brand");
  EXPECT_EQ(brandImportToken("tovik/pages/home.tovik"), "../_brand");
  EXPECT_EQ(brandImportToken("main.tovik"), "tovik/_brand");
  struct Case {
    std::string text;
    std::string wired;
    std::string unwired;
  };
  for (const Case& c : std::vector<Case>{
           {"Page\n", "import _brand\nPage\n", "Page\n"},
           {"// note\n\n  import ../old/_brand widgets\nPage", "// note\n\nimport widgets _brand\nPage",
            "// note\n\nimport widgets\nPage"},
           {"import _brand\nPage", "import _brand\nPage", "Page"},
           {"import a b\nPage", "import a b _brand\nPage", "import a b\nPage"},
       }) {
    EXPECT_EQ(wireBrandImport(c.text, "_brand"), c.wired) << c.text;
    EXPECT_EQ(unwireBrandImport(c.wired), c.unwired) << c.text;
  }
}

TEST(BrandKitRepository, ListsOnlyRealKitsAndMakesUidsOfEightHexDigits) {
  base::EventLoop loop;
  base::TempDir root{"editor-kits"};
  std::vector<std::string> created;
  BrandKitRepository repository(
      std::make_shared<LocalEditorFileSystem>(),
      [&created](project::ScaffoldPlan plan, std::string folder) {
        for (const project::ScaffoldFile& file : plan.files) KitBench::put(folder, file.path, file.content);
        created.push_back(folder);
        return base::makeReadyFuture();
      },
      [&root] { return root.file("TovikProjects"); });
  EXPECT_TRUE(base::waitFor(repository.list()).empty());
  const std::string library = root.file("TovikProjects/brand-kits");
  KitBench::put(library, "bk_1/brandkit.json", R"({"uid": "bk_1", "name": "One"})");
  KitBench::put(library, "broken/brandkit.json", "[1, 2]");
  KitBench::put(library, "plain/readme.txt", "no kit");
  KitBench::put(library, "loose.json", "{}");
  const std::string made = base::waitFor(repository.create("Fresh"));
  ASSERT_EQ(created, std::vector<std::string>{made});
  std::vector<std::string> names;
  for (const LibraryBrandKit& kit : base::waitFor(repository.list())) names.push_back(kit.kit.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Fresh", "One"}));

  EXPECT_TRUE(base::JsRegex::compile("^bk_[0-9a-f]{8}$").test(BrandKitRepository::newUid()));
  base::waitFor(repository.remove(made));
  base::waitFor(repository.remove(made));
  EXPECT_EQ(base::waitFor(repository.list()).size(), 1u);
}

}  // namespace
}  // namespace tovik::editor
