/*
 * Runs the edit board in a headless window over a real project folder, from files on disk to
 * rendered artboards, overlays and pointer drags. The fixture writes the project, builds specs
 * from its routes and shows them on an EditBoard whose overlay builder records what each artboard
 * reports. Trees arrive after a delay on the fake clock, so tests show a board, wait, and then
 * look at overlays or send pointer events. The board also changes ambient switches on the shared
 * render host, which the fixture puts back after each test. The fitting arithmetic and the folder
 * helper are checked on their own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/edit_canvas/artboard_cell.h"
#include "editor/edit_canvas/board_fit.h"
#include "editor/edit_canvas/edit_board.h"
#include "editor/edit_canvas/layout_overlay.h"
#include "editor/edit_canvas/route_board.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/tests/guest_panels_fixture.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/gestures/pointer_event.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::editor {
namespace edit_canvas_edit_board_test {

using namespace std::chrono_literals;

// A project on disk whose entry routes to two screens, shown on a headless board.
class EditCanvasEditBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    base::makeDirectories(project.file("tovik"));
    base::writeFileAtomically(project.file("tovik/main.tovik"),
                              "AppMainBuilder\n  AppRoute \"/home\"\n  AppRoute \"/settings\"\n");
    base::writeFileAtomically(project.file("tovik/home.tovik"), "Column\n  Text \"Home\"\n");
    base::writeFileAtomically(project.file("tovik/settings.tovik"), "Text \"Settings\"\n");
    loadSpecs();
  }
  // Reads the project again from disk, so a test that rewrites a file calls this before it builds
  // a board.
  void loadSpecs() {
    auto built = buildRouteBoard(base::readFile(project.file("tovik/main.tovik")), project.file("tovik/main.tovik"),
                                 reader(), project.path());
    loop.runUntilIdle();
    specs = built.get();
  }
  void TearDown() override {
    // The host goes first, while the overlay log and the edits its callbacks write to still exist.
    // The loop then runs what is still queued before the fixture is destroyed.
    host.reset();
    loop.runUntilIdle();
    // These switches are process-wide and the board turns them off. The view width switch stays
    // off even after the board is gone, so without this later tests would inherit it.
    render::tovikRenderHost().ambient.followPlatformBrightness = true;
    render::tovikRenderHost().ambient.followPlatformLocale = true;
    render::tovikRenderHost().ambient.followViewWidth = true;
  }

  BoardFileReader reader() {
    return [](const std::string& path) {
      return base::makeReadyFuture(base::pathExists(path) ? std::optional(base::readFile(path)) : std::nullopt);
    };
  }

  // Makes a new view each time. Shown in the same host, it updates the mounted board, whose state,
  // including pan and zoom, lives on.
  std::shared_ptr<EditBoard> board(std::vector<ArtboardSpec> shown) {
    auto made = std::make_shared<EditBoard>(std::move(shown));
    made->readFile = reader();
    made->projectRoot = project.path();
    made->overlayBuilder = [this](const std::string& id, const std::vector<InspectorTreeNode>& tree, quillon::Size size,
                                  quillon::Size) {
      // Keeps the latest report for each artboard id, so a later tree replaces an earlier one.
      overlays[id] = {tree.empty() ? "" : tree.front().name, size};
      return quillon::makeView<quillon::SizedBox>(size.width, size.height);
    };
    return made;
  }
  void show(quillon::ViewRef view) {
    host->setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), std::move(view)));
    // The first pump builds the views, the loop completes the work they started, and the second
    // pump draws the results.
    host->pump();
    loop.runUntilIdle();
    host->pump();
  }
  void wait(std::chrono::milliseconds delay) {
    // Timers fall due when the clock moves, but their callbacks run in the loop, so the frame has
    // to come last.
    clock.advance(delay);
    loop.runUntilIdle();
    host->pump();
  }
  EditBoardState& boardState() {
    auto found = quillon::testing::elementsOf<EditBoard>(*host->binding().rootElement(host->viewId()));
    // at(0) throws when no board is mounted. The reference is good only while that board stays in
    // the tree.
    return static_cast<EditBoardState&>(static_cast<quillon::StatefulElement*>(found.at(0))->state());
  }
  // Maps a board point p to p * scale + (x, y), so x and y are in window pixels and are not scaled
  // themselves.
  quillon::Matrix4 fitted(double scale, double x, double y) {
    quillon::Matrix4 m = quillon::Matrix4::translation(x, y);
    m.scale(scale, scale, 1);
    return m;
  }

  // Shows the board with `home` as the home screen's document, under real overlays that log
  // their edits.
  void showHome(const std::string& home) {
    base::writeFileAtomically(project.file("tovik/home.tovik"), home);
    loadSpecs();
    auto shown = board(specs);
    shown->overlayBuilder = [this](const std::string& id, const std::vector<InspectorTreeNode>& tree,
                                   quillon::Size size, quillon::Size reported) -> quillon::ViewRef {
      LayoutOverlayOperations ops;
      ops.onReorder = [this](const InspectorNodeSource&, int from, int to, bool commit) {
        // Previews and commits are both logged, so a test sees each step of a drag and not just
        // its result.
        edits.push_back("reorder " + std::to_string(from) + " to " + std::to_string(to) +
                        (commit ? " commit" : " preview"));
      };
      ops.onStackMove = [this](const InspectorNodeSource&, quillon::Offset at, bool commit) {
        char line[64];
        std::snprintf(line, sizeof line, "stack %.1f,%.1f %s", at.dx, at.dy, commit ? "commit" : "preview");
        edits.push_back(line);
      };
      ops.onCancelPreview = [this] { edits.push_back("cancel"); };
      auto overlay = std::make_shared<LayoutOverlay>(id, std::move(ops), nullptr);
      // The overlay gets its own copy of the tree, since the argument is just a reference held for
      // the length of this call.
      overlay->nodes = std::make_shared<const OverlayNodes>(tree);
      overlay->contentSize = reported;
      overlay->viewSize = size;
      return overlay;
    };
    show(shown);
    // Gives the artboards time to collect their trees; until then there are no overlay nodes to
    // aim at.
    wait(400ms);
  }
  // Where `within` node `index` of the home screen's tree lies on the window.
  quillon::Offset homePoint(std::size_t index, quillon::Offset within) {
    for (quillon::Element* e :
         quillon::testing::elementsOf<LayoutOverlay>(*host->binding().rootElement(host->viewId()))) {
      const auto& overlay = static_cast<const LayoutOverlay&>(e->view());
      // Skips the settings screen, and a home tree too short to have the node.
      if (overlay.scopeId != "/home" || overlay.nodes->size() <= index) continue;
      const InspectorTreeNode& node = (*overlay.nodes)[index];
      // Node bounds are in document pixels, and localToGlobal applies the board's zoom and pan.
      // The node must have bounds, because left and top are dereferenced unchecked.
      return quillon::testing::boxOf(*e).localToGlobal(quillon::Offset{*node.left, *node.top} + within);
    }
    ADD_FAILURE() << "no node " << index << " on the home screen";
    return {};
  }
  // The whole distance comes in a single move event, so a drag yields one preview, and the release
  // at the same point yields the commit.
  void mouseDrag(quillon::Offset from, quillon::Offset by) {
    host->sendPointer(quillon::PointerChange::down, from);
    host->sendPointer(quillon::PointerChange::move, from + by);
    host->sendPointer(quillon::PointerChange::up, from + by);
    host->pump();
  }

  struct Overlay {
    std::string firstNode;
    quillon::Size size;
  };

  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir project{"edit-board-project"};
  std::unique_ptr<quillon::HeadlessHost> host = std::make_unique<quillon::HeadlessHost>(quillon::Size{800, 600});
  std::vector<ArtboardSpec> specs;
  std::map<std::string, Overlay> overlays;
  std::vector<std::string> edits;
};

TEST_F(EditCanvasEditBoard, EachArtboardRendersItsDocumentAndGetsItsOverlay) {
  ASSERT_EQ(specs.size(), 2u);
  show(board(specs));
  wait(400ms);
  ASSERT_EQ(overlays.size(), 2u);
  EXPECT_EQ(overlays["/home"].firstNode, "Column");
  EXPECT_EQ(overlays["/settings"].firstNode, "Text");
  // The overlay has the size of the artboard's frame, however small the document inside it is.
  EXPECT_EQ(overlays["/home"].size, (quillon::Size{393, 852}));

  // The transient text stands in for that one artboard's file.
  auto changed = board(specs);
  changed->transientId = "/home";
  changed->transientText = "Text \"Moved\"\n";
  show(changed);
  wait(400ms);
  EXPECT_EQ(overlays["/home"].firstNode, "Text");
  EXPECT_EQ(overlays["/settings"].firstNode, "Text");
}

TEST_F(EditCanvasEditBoard, FitsOncePerSetOfArtboardIds) {
  // An empty window cannot be fitted, so the transformation stays at identity and the one fit for
  // this set is still to come.
  host->resize({0, 0}, 1);
  show(board(specs));
  EXPECT_EQ(boardState().transformation().value(), quillon::Matrix4::identity());

  // Two artboards in one row: 2 × (393 + 40) + 96 wide, 852 + 24 + 48 + 96 high.
  host->resize({800, 600}, 1);
  host->pump();
  // The content is 962 by 1020. Height is the tighter side, 600 / 1020 against 800 / 962, and the
  // factor 0.95 leaves a margin, for a scale of about 0.559.
  const double scale = 600.0 / 1020 * 0.95;
  EXPECT_EQ(boardState().transformation().value(),
            fitted(scale, (800 - 962 * scale) / 2, (600 - 1020 * scale) / 2));

  // Later resizes and re-renders of the same set keep the user's view.
  host->resize({1200, 900}, 1);
  show(board(specs));
  EXPECT_EQ(boardState().transformation().value(),
            fitted(scale, (800 - 962 * scale) / 2, (600 - 1020 * scale) / 2));

  // One small artboard is never enlarged and is centred.
  host->resize({2000, 1500}, 1);
  // A different set of ids is fitted afresh, although the board itself stays mounted.
  show(board({specs.front()}));
  // The content is 433 + 96 = 529 wide and 1020 high. The window would allow a scale of about 1.4,
  // which is capped at 1, and the rest is split evenly into offsets of 735.5 and 240.
  EXPECT_EQ(boardState().transformation().value(), fitted(1.0, (2000 - 529) / 2.0, (1500 - 1020) / 2.0));
}

TEST_F(EditCanvasEditBoard, DraggingTheBoardPansItFromWhereTheFitPutIt) {
  show(board(specs));
  const quillon::Offset start = boardState().transformation().translation();
  const double scale = boardState().transformation().scale();
  // The fit puts the content about 131 pixels from the left, so this point lies on the bare board
  // and not on an artboard.
  host->sendPointer(quillon::PointerChange::down, {5, 5});
  for (int step = 1; step <= 5; ++step) host->sendPointer(quillon::PointerChange::move, {5.0 + 10 * step, 5.0 + 4 * step});
  host->sendPointer(quillon::PointerChange::up, {55, 25});
  host->pump();
  EXPECT_DOUBLE_EQ(boardState().transformation().scale(), scale);
  const quillon::Offset moved = boardState().transformation().translation() - start;
  EXPECT_GT(moved.dx, 0);
  EXPECT_GT(moved.dy, 0);
  // The pointer travels 50 by 20 in total. Part of that may pass before the pan begins, so the
  // test sets bounds instead of an exact distance.
  EXPECT_LE(moved.dx, 50);
  EXPECT_LE(moved.dy, 20);
}

TEST_F(EditCanvasEditBoard, AMouseDragOfSixPixelsOnAnElementDragsItRatherThanPanningTheBoard) {
  // Rows 8 pixels high: at the fitted scale (about a half) six screen pixels carry the first row
  // past the middle of the second.
  showHome(
      "Column crossAxisAlignment: start\n"
      "  SizedBox width: 80 height: 8\n"
      "  SizedBox width: 80 height: 8\n"
      "  SizedBox width: 80 height: 8\n");
  // Node 0 is the column, so node 1 is its first row, grabbed in the middle.
  const quillon::Offset row = homePoint(1, {40, 4});
  const quillon::Matrix4 before = boardState().transformation().value();
  // Below 0.75, six window pixels are more than eight document pixels, a full row. At about 0.559
  // the row's middle goes from 4 to about 14.7, past 12, the middle of the second row.
  ASSERT_LT(boardState().transformation().scale(), 0.75);

  mouseDrag(row, {0, 6});
  EXPECT_EQ(edits, (std::vector<std::string>{"reorder 0 to 1 preview", "reorder 0 to 1 commit"}));
  // An unchanged transformation shows that the board did not pan along with the element.
  EXPECT_EQ(boardState().transformation().value(), before);
}

TEST_F(EditCanvasEditBoard, AStackChildFollowsThePointerOnTheZoomedBoard) {
  showHome(
      "Stack\n"
      "  SizedBox width: 120 height: 60\n"
      "  SizedBox width: 20 height: 20\n");
  const double scale = boardState().transformation().scale();
  // Node 2 is the small box, which starts at the stack's top left corner, so its new position
  // equals the distance dragged.
  mouseDrag(homePoint(2, {10, 10}), {10, 5});
  ASSERT_FALSE(edits.empty());
  // A window pixel is 1 / zoom pixels of the document.
  char expected[64];
  // At a scale of about 0.559 the drag of 10 by 5 becomes 17.9 by 8.9 in the document.
  std::snprintf(expected, sizeof expected, "stack %.1f,%.1f commit", 10 / scale, 5 / scale);
  EXPECT_EQ(edits.back(), expected);
}

TEST(EditCanvasBoardFit, ScaleStaysBetweenATenthAndOne) {
  struct Case {
    quillon::Size viewport;
    BoardContentSize content;
    std::optional<BoardFit> fit;
  };
  // The first content would fit at 1.9 and is capped at 1, then centred: (1000 - 500) / 2 = 250
  // and (1000 - 200) / 2 = 400. The second needs about 0.005 and is raised to 0.1, where it is
  // larger than the window, so its offsets stop at 0 instead of going negative. A zero side in the
  // window or an empty content gives no fit.
  const Case cases[] = {
      {{1000, 1000}, {500, 200}, BoardFit{1.0, 250, 400}},
      {{100, 100}, {10000, 20000}, BoardFit{0.1, 0, 0}},
      {{0, 600}, {500, 200}, std::nullopt},
      {{800, 600}, {0, 0}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(fitBoardToViewport(c.viewport, c.content), c.fit) << c.viewport.width;
}

TEST_F(EditCanvasEditBoard, TheBoardTakesOverTheFollowSwitchesWhileShown) {
  show(board(specs));
  EXPECT_FALSE(render::tovikRenderHost().ambient.followPlatformBrightness);
  EXPECT_FALSE(render::tovikRenderHost().ambient.followPlatformLocale);
  EXPECT_FALSE(render::tovikRenderHost().ambient.followViewWidth);
  // Replacing the root view unmounts the board, which hands back the brightness and locale
  // switches but not the view width one.
  show(quillon::makeView<quillon::SizedBox>(10.0, 10.0));
  EXPECT_TRUE(render::tovikRenderHost().ambient.followPlatformBrightness);
  EXPECT_TRUE(render::tovikRenderHost().ambient.followPlatformLocale);
  EXPECT_FALSE(render::tovikRenderHost().ambient.followViewWidth);
}

TEST_F(EditCanvasEditBoard, ArtboardsSpeakTheProjectsStringsInTheBoardsLocale) {
  base::makeDirectories(project.file("data/strings"));
  base::writeFileAtomically(project.file("data/strings/en.arb"), R"({"@@locale": "en", "title": "Welcome"})");
  base::writeFileAtomically(project.file("data/strings/de.arb"),
                            R"({"@@locale": "de", "title": "Willkommen"})");
  // The screen asks for a string by key, so the text it shows depends on the locale in force.
  base::writeFileAtomically(project.file("tovik/settings.tovik"), "Text {strings.t(\"title\")}\n");
  loadSpecs();
  // The studio's sources of the open project's theme and strings register the scope the board reads.
  auto sources = std::make_unique<ThemeLocaleSources>(ThemeLocaleSourcesContext{
      [this] { return std::optional<std::string>(project.path()); }, [] { return std::nullopt; },
      [] { return std::nullopt; }, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
  sources->installControllers(nullptr);
  // The strings are in the scope only after the loop has run.
  loop.runUntilIdle();
  ASSERT_TRUE(render::tovikScopeOf(std::string(render::kTovikOpenProjectScopeKey)));

  const auto shownOnBoard = [&](const std::string& locale) {
    auto shown = board(specs);
    // The scope key tells the board whose strings to use, and the locale beside it picks the
    // language without regard to the platform's.
    shown->scopeKey = std::string(render::kTovikOpenProjectScopeKey);
    shown->locale = locale;
    show(shown);
    wait(400ms);
    const std::vector<std::string> texts = guest_panels_fixture::shownStrings(*host);
    return std::set<std::string>(texts.begin(), texts.end());
  };
  // Both locales run on the same mounted board, so the second pass also checks that a change of
  // locale reaches artboards already shown.
  for (const auto& [locale, text] :
       {std::pair<std::string, std::string>{"en", "Welcome"}, {"de", "Willkommen"}}) {
    const std::set<std::string> texts = shownOnBoard(locale);
    EXPECT_TRUE(texts.count(text)) << locale << " " << ::testing::PrintToString(texts);
    EXPECT_FALSE(texts.count("title")) << "the key instead of its text in " << locale;
  }
  // The board is taken down before the sources, so no artboard is still using the scope when it
  // goes.
  show(quillon::makeView<quillon::SizedBox>(10.0, 10.0));
  sources.reset();
  const render::TovikRuntimeScopePtr left =
      render::tovikScopeOf(std::string(render::kTovikOpenProjectScopeKey));
  // The scope may be gone or may remain without its ambient part; both count as released.
  EXPECT_FALSE(left && left->ambientScope) << "the project's scope goes with its sources";
}

TEST(EditCanvasBoardPaths, DirnameKeepsOnlyARealFolder) {
  EXPECT_EQ(artboardDirname("/p/tovik/home.tovik"), "/p/tovik");
  // The one slash is at the very front, so no folder name is left, the same result as for a bare
  // file name.
  EXPECT_EQ(artboardDirname("/home.tovik"), "");
  EXPECT_EQ(artboardDirname("home.tovik"), "");
}

}  // namespace edit_canvas_edit_board_test
}  // namespace tovik::editor
