/*
 * Checks how an entry document turns into a board of artboards. buildRouteBoard reads the screen
 * file of each route through a reader, a screen with a switcher becomes one spec per state, and
 * layoutBoardRows and boardContentSize then arrange and measure the specs. The reader here is a
 * fake that logs the paths it is asked for, so tests can check which files were requested as well
 * as what came back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "editor/edit_canvas/route_board.h"

namespace tovik::editor {
namespace edit_canvas_board_test {

// A reader over fixed texts that logs every path it is asked for.
struct BoardFakeFiles {
  std::map<std::string, std::string> texts;
  std::vector<std::string> asked;

  BoardFileReader reader() {
    // The returned reader points back at this object, which must outlive each call made through
    // it.
    return [this](const std::string& path) {
      asked.push_back(path);
      auto it = texts.find(path);
      return base::makeReadyFuture(it == texts.end() ? std::optional<std::string>() : it->second);
    };
  }
};

std::vector<ArtboardSpec> boardOf(const std::string& source, BoardFakeFiles& files,
                                  const std::string& entry = "/p/lib/main.tovik") {
  base::EventLoop loop;
  auto future = buildRouteBoard(source, entry, files.reader(), "/p");
  // The fake reader's futures are ready at once, so a single run of the loop finishes the board
  // before get is called.
  loop.runUntilIdle();
  EXPECT_TRUE(future.isReady());
  return future.get();
}

std::string boardRoutes(const std::vector<std::string>& routes) {
  std::string text = "AppMainBuilder\n";
  for (const std::string& route : routes) text += "  AppRoute \"" + route + "\"\n";
  return text;
}

std::vector<std::string> boardIds(const std::vector<ArtboardSpec>& specs) {
  std::vector<std::string> ids;
  for (const ArtboardSpec& spec : specs) ids.push_back(spec.id);
  return ids;
}

// A switcher with three states; the middle one has an id, which its label will use.
const std::string kThreeStates =
    "Column\n"
    "  Switcher $tab\n"
    "    Text \"a\"\n"
    "    Text \"b\" id: \"busy\"\n"
    "    Text \"c\"\n";

TEST(EditCanvasBoard, OnlyRoutesWithAViewPathGiveArtboards) {
  BoardFakeFiles files{{{"/p/lib/home.tovik", "Text \"home\"\n"}}, {}};
  const auto specs = boardOf(boardRoutes({"/", "/home"}), files);
  ASSERT_EQ(specs.size(), 1u);
  // The fields are id, text, path, label, route index, variant index and pin. The root route
  // leaves no view path, so it gives no spec and no read.
  EXPECT_EQ(specs[0], (ArtboardSpec{"/home", "Text \"home\"\n", "/p/lib/home.tovik", "/home", 0, 0, std::nullopt}));
  EXPECT_EQ(files.asked, (std::vector<std::string>{"/p/lib/home.tovik"}));
}

TEST(EditCanvasBoard, ParameterSegmentsAreDroppedFromTheViewPath) {
  BoardFakeFiles files{{{"/p/lib/users/profile.tovik", "Text \"p\"\n"}}, {}};
  // The first route maps to users/profile. The second has nothing left once its parameters are
  // dropped, so it is skipped like the root route.
  const auto specs = boardOf(boardRoutes({"/users/:id/profile", "/:only/:params"}), files);
  ASSERT_EQ(specs.size(), 1u);
  EXPECT_EQ(specs[0].path, "/p/lib/users/profile.tovik");
  EXPECT_EQ(specs[0].id, "/users/:id/profile");
  // Empty segments from doubled or outer slashes are dropped along with the parameter :x.
  EXPECT_EQ(routeViewPath("//a//:x/b/"), "a/b");
}

TEST(EditCanvasBoard, UnreadableRoutesKeepNoRouteNumber) {
  BoardFakeFiles files{{{"/p/lib/a.tovik", "Text \"a\"\n"}, {"/p/lib/c.tovik", "Text \"c\"\n"}}, {}};
  const auto specs = boardOf(boardRoutes({"/a", "/b", "/c"}), files);
  ASSERT_EQ(boardIds(specs), (std::vector<std::string>{"/a", "/c"}));
  // /c is the third route but gets index 1, because /b has no file and uses up no number.
  EXPECT_EQ(specs[1].routeIndex, 1);
}

TEST(EditCanvasBoard, EverythingElseFallsBackToTheEntryDocument) {
  const std::string noRoutes = "Column\n  Text \"x\"\n";
  struct Case {
    std::string name;
    std::string source;
  };
  const std::vector<Case> cases = {
      {"no builder", noRoutes},
      {"no readable route", boardRoutes({"/missing"})},
      {"only the root route", boardRoutes({"/"})},
      {"a route outside the project", boardRoutes({"/../../../etc/secret"})},
  };
  for (const Case& c : cases) {
    // The fake would serve /etc/secret.tovik, so falling back to the entry shows that the route
    // was refused and not merely missing.
    BoardFakeFiles files{{{"/etc/secret.tovik", "Text \"no\"\n"}}, {}};
    const auto specs = boardOf(c.source, files);
    ASSERT_EQ(specs.size(), 1u) << c.name;
    // The fallback uses the entry's path as its id and the bare file name as its label.
    EXPECT_EQ(specs[0], (ArtboardSpec{"/p/lib/main.tovik", c.source, "/p/lib/main.tovik", "main.tovik", 0, 0,
                                      std::nullopt}))
        << c.name;
    for (const std::string& asked : files.asked) EXPECT_EQ(asked.rfind("/p/", 0), 0u) << c.name << " " << asked;
  }
}

TEST(EditCanvasBoard, AScreenWithASwitcherGivesOneArtboardPerState) {
  BoardFakeFiles files{{{"/p/lib/tabs.tovik", kThreeStates}}, {}};
  const auto specs = boardOf(boardRoutes({"/tabs"}), files);
  ASSERT_EQ(boardIds(specs), (std::vector<std::string>{"/tabs#sw0v0", "/tabs#sw0v1", "/tabs#sw0v2"}));
  const std::int64_t offset = static_cast<std::int64_t>(kThreeStates.find("Switcher"));
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(specs[k].variantIndex, k);
    EXPECT_EQ(specs[k].routeIndex, 0);
    // The pin names the switcher by its offset in the text, paired with the index of the state to
    // show.
    EXPECT_EQ(specs[k].pin, (ArtboardPin{{{offset, k}}}));
  }
  // The first state is called default, a state with an id goes by that id, and another one by its
  // index.
  EXPECT_EQ(specs[0].label, "/tabs · Switcher $tab (default)");
  EXPECT_EQ(specs[1].label, "/tabs · Switcher $tab (busy)");
  EXPECT_EQ(specs[2].label, "/tabs · Switcher $tab (#2)");
}

TEST(EditCanvasBoard, UnparsableDocumentsAreOneArtboard) {
  // The text contains a switcher, but it cannot be split into states unless it parses, so it stays
  // one artboard without a pin.
  const std::string broken = "Switcher\n  Anim duration: 1.5s\n  Text \"b\"\n";
  EXPECT_EQ(screenArtboardSpecs(broken, "/x", "/x", "/p/x.tovik", 2),
            (std::vector<ArtboardSpec>{{"/x", broken, "/p/x.tovik", "/x", 2, 0, std::nullopt}}));
  BoardFakeFiles files;
  const std::string entry = "AppMainBuilder\n  Anim duration: 1.5s\n";
  EXPECT_EQ(boardIds(boardOf(entry, files)), (std::vector<std::string>{"/p/lib/main.tovik"}));
  // No routes can be taken from an entry that does not parse, so no file is asked for.
  EXPECT_TRUE(files.asked.empty());
}

std::vector<ArtboardSpec> boardScreens(const std::vector<int>& variantsPerRoute) {
  std::vector<ArtboardSpec> specs;
  for (std::size_t route = 0; route < variantsPerRoute.size(); ++route) {
    for (int v = 0; v < variantsPerRoute[route]; ++v) {
      // Ids count routes from 1 while the route index counts from 0: {1, 2} gives 1, 2v0 and 2v1
      // with indexes 0, 1 and 1.
      specs.push_back({std::to_string(route + 1) + (variantsPerRoute[route] > 1 ? "v" + std::to_string(v) : ""),
                       "", "", "", static_cast<int>(route), v, std::nullopt});
    }
  }
  return specs;
}

std::vector<std::vector<std::string>> boardRowIds(const std::vector<std::vector<ArtboardSpec>>& rows) {
  std::vector<std::vector<std::string>> ids;
  for (const auto& row : rows) ids.push_back(boardIds(row));
  return ids;
}

TEST(EditCanvasBoard, RowsPackScreensAndGiveVariantsARowOfTheirOwn) {
  const auto five = layoutBoardRows(boardScreens({1, 1, 1, 1, 1}));
  EXPECT_EQ(boardRowIds(five), (std::vector<std::vector<std::string>>{{"1", "2", "3"}, {"4", "5"}}));
  // A cell is 393 + 40 = 433 wide and 852 + 72 = 924 high, with 96 added once in each direction.
  // The widest row has three cells and there are two rows.
  EXPECT_EQ(boardContentSize(five, 393, 852), (BoardContentSize{3 * 433.0 + 96, 2 * 924.0 + 96}));

  // The third route has two variants, so the row holding 1 and 2 is closed early and a new one
  // starts after the variants.
  const auto six = layoutBoardRows(boardScreens({1, 1, 2, 1, 1, 1}));
  EXPECT_EQ(boardRowIds(six),
            (std::vector<std::vector<std::string>>{{"1", "2"}, {"3v0", "3v1"}, {"4", "5", "6"}}));

  // Builder order does not matter: groups by route index, variants in order.
  std::vector<ArtboardSpec> shuffled = boardScreens({2, 1});
  // The order becomes 2, 1v1, 1v0, so both the routes and the variants are out of order.
  std::swap(shuffled[0], shuffled[2]);
  EXPECT_EQ(boardRowIds(layoutBoardRows(shuffled)), (std::vector<std::vector<std::string>>{{"1v0", "1v1"}, {"2"}}));

  EXPECT_TRUE(layoutBoardRows({}).empty());
  EXPECT_EQ(boardContentSize({}, 393, 852), (BoardContentSize{96, 96}));
}

}  // namespace edit_canvas_board_test
}  // namespace tovik::editor
