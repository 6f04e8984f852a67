/*
 * Builds small project folders on disk and checks the asset catalogue, the font catalogue and the
 * list of writing scripts derived from them. The tests write or link files into a temporary
 * folder, run a builder through the shared await helper and compare the outcome with a literal
 * value. Bad input is expected to shrink or empty the result, not to throw. The locale checks call
 * their functions directly, because those return plain values instead of futures.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/services/design_system/project_asset_catalogs.h"

namespace tovik::editor {
namespace workspace_project_catalogs_test {

// Writes a fixture file, making its folders first.
void catalogsWrite(const std::string& path, const std::string& text) {
  base::makeDirectories(base::parentPath(path));
  base::writeFileAtomically(path, text);
}

// Must exist on the machine that runs the tests: copy_file throws when its source is missing, so
// the tests that copy it fail there instead of being skipped.
constexpr const char* kCatalogsLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The catalogues are read on a worker; the loop runs until one is back.
template <class T>
T catalogsAwait(base::EventLoop&, base::Future<T> future) {
  // The loop argument is not used here, since waitFor takes the future alone. Asking for it makes
  // the caller have a loop alive before it awaits.
  return base::waitFor(future);
}

TEST(WorkspaceAssetCatalog, ListsDataFilesButNotHiddenOnesOrLinks) {
  base::EventLoop loop;
  base::TempDir project{"asset-catalog"};
  // Two of the six files belong in the catalogue. The others are a dot file, files under a dot
  // folder at two depths, and a file outside data.
  for (const char* file : {"data/images/logo.png", "data/notes.txt", "data/.hidden", "data/.cache/blob.bin",
                           "data/images/.thumbs/logo.png", "tovik/main.tovik"}) {
    catalogsWrite(project.file(file), "x");
  }
  // Both links point at entries that are listed themselves, so following them would add
  // data/link.txt or data/mirror/logo.png and break the exact comparison below.
  std::filesystem::create_symlink(project.file("data/notes.txt"), project.file("data/link.txt"));
  std::filesystem::create_directory_symlink(project.file("data/images"), project.file("data/mirror"));

  const analysis::TovikAssetCatalog catalog = catalogsAwait(loop, buildAssetCatalog(project.path()));
  EXPECT_EQ(catalog.paths, (std::set<std::string>{"data/images/logo.png", "data/notes.txt"}));

  EXPECT_TRUE(catalogsAwait(loop, buildAssetCatalog(std::nullopt)).isEmpty());
  base::TempDir bare{"asset-catalog-bare"};
  EXPECT_TRUE(catalogsAwait(loop, buildAssetCatalog(bare.path())).isEmpty());
}

TEST(WorkspaceFontCatalog, FamiliesStayWithoutCoverageWhenTheirFileIsMissingOrBad) {
  base::EventLoop loop;
  base::TempDir project{"font-catalog"};
  std::filesystem::create_directories(project.file("data/fonts"));
  std::filesystem::copy_file(kCatalogsLatinFont, project.file("data/fonts/sans.ttf"));
  catalogsWrite(project.file("data/fonts/broken.ttf"), "not a font at all");
  // A real font grown past 32 MiB is not read at all.
  std::filesystem::copy_file(kCatalogsLatinFont, project.file("data/fonts/huge.ttf"));
  // One byte over the limit, 33554433 in all. Growing the file keeps the real font at its start,
  // so its size is the one thing that sets it apart from sans.ttf.
  std::filesystem::resize_file(project.file("data/fonts/huge.ttf"), (std::uintmax_t{32} << 20) + 1);
  catalogsWrite(project.file("data/fonts/fonts.json"),
                R"({"Sans":"/data/fonts/sans.ttf","Broken":"data/fonts/broken.ttf","Huge":"data/fonts/huge.ttf",)"
                R"("Missing":"data/fonts/missing.ttf","Odd":5,"Outside":"../elsewhere.ttf"})");
  catalogsWrite(project.file("project.json"), R"({"locales":{"default":"ru-RU","supported":["en"]}})");

  const analysis::TovikFontCatalog catalog = catalogsAwait(loop, buildFontCatalog(project.path()));
  // The keys of the manifest alone make the families: "Odd" with a number and "Outside" with a
  // path leaving the project stay listed, and merely get no coverage.
  EXPECT_EQ(catalog.families, (std::set<std::string>{"Sans", "Broken", "Huge", "Missing", "Odd", "Outside"}));
  ASSERT_EQ(catalog.coverage.size(), 1u);
  ASSERT_TRUE(catalog.coverage.contains("Sans"));
  // Looks for one script instead of comparing the list, because this font covers more than Latin.
  EXPECT_NE(std::find(catalog.coverage.at("Sans").begin(), catalog.coverage.at("Sans").end(), "latin"),
            catalog.coverage.at("Sans").end());
  // The default locale comes before the supported ones: ru-RU gives cyrillic, then en gives latin.
  EXPECT_EQ(catalog.writingScripts, (std::vector<std::string>{"cyrillic", "latin"}));
}

TEST(WorkspaceFontCatalog, AnUnreadableManifestGivesTheEmptyCatalog) {
  base::EventLoop loop;
  // A cut-off object, a list and a bare string: the last two parse as JSON, so the shape of the
  // root is checked and not just the syntax.
  for (const char* manifest : {"{", "[\"Sans\"]", "\"Sans\""}) {
    base::TempDir project{"font-catalog-bad"};
    catalogsWrite(project.file("data/fonts/fonts.json"), manifest);
    EXPECT_EQ(catalogsAwait(loop, buildFontCatalog(project.path())), analysis::TovikFontCatalog{})
        << manifest;
  }
  base::TempDir empty{"font-catalog-none"};
  EXPECT_EQ(catalogsAwait(loop, buildFontCatalog(empty.path())), analysis::TovikFontCatalog{});
  EXPECT_EQ(catalogsAwait(loop, buildFontCatalog(std::nullopt)), analysis::TovikFontCatalog{});
}

TEST(WorkspaceCatalogs, SpecialFilesAndADataFolderLinkedOutAreSkippedWithoutWaiting) {
  base::EventLoop loop;
  {
    // FIFOs that nobody writes to: a blocking read would hang the studio.
    base::TempDir project{"catalogs-fifo"};
    std::filesystem::create_directories(project.file("data/fonts"));
    // Asserted, because without the FIFO the project would have no manifest and the empty
    // catalogue below would prove nothing.
    ASSERT_EQ(::mkfifo(project.file("data/fonts/fonts.json").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(project.file("project.json").c_str(), 0600), 0);
    EXPECT_EQ(catalogsAwait(loop, buildFontCatalog(project.path())), analysis::TovikFontCatalog{});
    // A project.json that is no regular file counts as absent, which leaves the fallback locale
    // "en".
    EXPECT_EQ(projectLocales(project.path()), std::vector<std::string>{"en"});
  }
  base::TempDir home{"catalogs-home"};
  // The link's target holds ordinary files and a valid font manifest, so only the link at data
  // itself can be the reason for the empty results.
  catalogsWrite(home.file("notes.txt"), "private");
  catalogsWrite(home.file("fonts/fonts.json"), R"({"Sans":"data/fonts/sans.ttf"})");
  std::filesystem::copy_file(kCatalogsLatinFont, home.file("fonts/sans.ttf"));
  base::TempDir project{"catalogs-linked"};
  std::filesystem::create_directory_symlink(home.path(), project.file("data"));
  EXPECT_TRUE(catalogsAwait(loop, buildAssetCatalog(project.path())).isEmpty());
  EXPECT_EQ(catalogsAwait(loop, buildFontCatalog(project.path())), analysis::TovikFontCatalog{});
}

TEST(WorkspaceFontCatalog, LocalesDecideTheScriptsTheProjectNeeds) {
  struct Case {
    std::optional<std::string> manifest;
    std::vector<std::string> scripts;
  };
  // The language part decides, whatever its case or separator: sr_Latn still counts as cyrillic
  // and EL-gr as greek. Locales of the configurations follow the top-level ones, so the last case
  // runs greek, hebrew, cjk, cyrillic. The repeated de adds latin once.
  const std::vector<Case> cases = {
      {std::nullopt, {"latin"}},
      {"not json", {"latin"}},
      {R"({"title":"no locales"})", {"latin"}},
      {R"({"locales":"sr_Latn"})", {"cyrillic"}},
      {R"({"locales":{"default":"de","supported":["de","ar"]}})", {"latin", "arabic"}},
      {R"({"locales":["EL-gr"],"configurations":[{"locales":{"available":["he","ja"]}},{"locales":"uk"}]})",
       {"greek", "hebrew", "cjk", "cyrillic"}},
  };
  for (const Case& c : cases) {
    base::TempDir project{"locales"};
    if (c.manifest) catalogsWrite(project.file("project.json"), *c.manifest);
    EXPECT_EQ(scriptsForLocales(projectLocales(project.path())), c.scripts) << c.manifest.value_or("(none)");
  }
  // Scripts keep the order of their first locale: kk is cyrillic again and adds nothing after
  // ru-RU, so five locales give four scripts.
  EXPECT_EQ(scriptsForLocales({"ru-RU", "en", "kk", "fa_IR", "zh"}),
            (std::vector<std::string>{"cyrillic", "latin", "arabic", "cjk"}));
}

}  // namespace workspace_project_catalogs_test
}  // namespace tovik::editor
