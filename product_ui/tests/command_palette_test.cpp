/*
 * Checks the command palette from three sides: how a query matches a title, which rows the
 * catalogue builds from its inputs, and how the controller turns searches and action strings into
 * a selection and calls. The callbacks in the inputs write to a log, so a row's effect is read as
 * an ordered list of words.
 */
#include <gtest/gtest.h>

#include "product_ui/palette/command_palette_controller.h"
#include "product_ui/palette/palette_catalogue.h"

namespace tovik::product_ui {
namespace {

TEST(PaletteMatchTest, SubstringThenLettersInOrder) {
  struct Case {
    const char* query;
    const char* title;
    bool matches;
  } cases[] = {
      {"", "Home", true},         {"   ", "Settings", true},  {"set", "Settings", true},
      {"stg", "Settings", true},  {"bk", "Brand Kits", true}, {"PROJ", "Projects", true},
      {"gts", "Settings", false}, {"xyz", "Home", false},     {"  home ", "Home", true},
      {"гл", "Главная", true},    {"ГЛАВ", "Главная", true},  {"homes", "Home", false},
  };
  // Letters may be skipped but not reordered: "stg" is found in "Settings" and "gts" is not. Case
  // folds for Cyrillic too, and outer spaces are dropped.
  for (const Case& c : cases)
    EXPECT_EQ(paletteMatches(c.query, c.title), c.matches) << c.query << " / " << c.title;
}

// The callbacks capture this and append to this object's log, so the object has to stay in place
// while rows built from its inputs can still run.
struct Catalogue {
  std::vector<std::string> log;
  PaletteCatalogueInputs inputs;
  Catalogue() {
    inputs.close = [this] { log.push_back("close"); };
    inputs.navigate = [this](const std::string& path) { log.push_back("go " + path); };
    inputs.openProject = [this](const std::string& path) { log.push_back("open " + path); };
    inputs.openFromDisk = [this] { log.push_back("disk"); };
    inputs.recentProjects = [] {
      return std::vector<editor::RecentProjectInfo>{{"/p/shop", "shop", std::nullopt}};
    };
    // "shop" is also in the recent list, so it must not come out twice.
    inputs.knownProjects = [] {
      return std::vector<editor::RecentProjectInfo>{{"/p/cafe", "cafe", std::nullopt},
                                                    {"/p/shop", "shop", std::nullopt}};
    };
  }
};

TEST(PaletteCatalogueTest, ScreensActionsThenRecentThenOtherKnownProjects) {
  Catalogue catalogue;
  const std::vector<PaletteRow> rows = paletteCatalogue(catalogue.inputs);
  // Nine fixed rows, one recent project and one known project that is not already recent: 9 + 1 +
  // 1.
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0].title, "Home");
  EXPECT_EQ(rows[6].title, "Output Theme");
  EXPECT_EQ(rows[8].title, "Open project…");
  EXPECT_EQ(rows[8].group, "paletteGroupActions");
  EXPECT_EQ(rows[9].group, "paletteGroupRecent");
  EXPECT_EQ(rows[9].title, "shop");
  EXPECT_EQ(rows[10].group, "paletteGroupProjects");
  EXPECT_EQ(rows[10].title, "cafe");
  rows[4].action();
  rows[8].action();
  rows[10].action();
  // Close comes before the row's own effect in all three runs.
  EXPECT_EQ(catalogue.log,
            (std::vector<std::string>{"close", "go /settings", "close", "disk", "close", "open /p/cafe"}));

  catalogue.inputs.language = PaletteLanguage::russian;
  EXPECT_EQ(paletteCatalogue(catalogue.inputs)[3].title, "Бренд-киты");
}

TEST(CommandPaletteControllerTest, SearchMovesAndActions) {
  Catalogue catalogue;
  CommandPaletteController palette(paletteCatalogue(catalogue.inputs));
  // Nothing is listed before the first search, and an empty search then lists all 11 rows.
  EXPECT_TRUE(palette.visible().empty());
  int told = 0;
  quillon::ListenerHandle handle = palette.addListener([&] { ++told; });
  palette.search("");
  EXPECT_EQ(palette.visible().size(), 11u);
  palette.search("stg");
  ASSERT_EQ(palette.visible().size(), 1u);
  EXPECT_EQ(palette.visible()[0]->title, "Settings");
  // The count restarts here because the searches above may notify. With one row, up and down are
  // handled but leave the selection alone, so no listener is told.
  told = 0;
  EXPECT_TRUE(palette.handleAction("palette:up"));
  EXPECT_TRUE(palette.handleAction("palette:down"));
  EXPECT_EQ(told, 0);
  palette.search("o");
  EXPECT_TRUE(palette.handleAction("palette:down"));
  EXPECT_EQ(palette.selection(), 1);
  // A malformed or out-of-range index is still claimed as a palette action, yet runs nothing.
  EXPECT_TRUE(palette.handleAction("palette:select:x"));
  EXPECT_TRUE(palette.handleAction("palette:select:99"));
  EXPECT_TRUE(catalogue.log.empty());
  EXPECT_FALSE(palette.handleAction("palette:close-all"));
  palette.search("stg");
  EXPECT_TRUE(palette.handleAction("palette:activate"));
  EXPECT_EQ(catalogue.log, (std::vector<std::string>{"close", "go /settings"}));
  EXPECT_TRUE(palette.handleAction("palette:select:0"));
  // Two entries from activate and two more from select:0.
  EXPECT_EQ(catalogue.log.size(), 4u);
}

}  // namespace
}  // namespace tovik::product_ui
