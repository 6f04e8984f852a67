/*
 * Checks that a document rendered under an artboard register can be read back as a tree of
 * elements with bounds and source positions, and that this leaves ordinary renders alone. The
 * first fixture renders parsed documents in a headless host and collects the tree from the view's
 * render object. The second drives the InProcessArtboard view, which collects on a schedule and
 * hands trees to its onTree callback. Both fixtures use a fake clock, so a test has to run the
 * loop and move the clock itself before it looks at results. Import lookup and offset conversion
 * are tested without a host.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/edit_canvas/artboard_import_loader.h"
#include "editor/edit_canvas/artboard_register.h"
#include "editor/edit_canvas/artboard_tree.h"
#include "editor/edit_canvas/in_process_artboard.h"
#include "language/parser/tovik_element_parser.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/screen_facts/screen_facts_collector.h"

namespace tovik::editor {
namespace edit_canvas_artboard_test {

class EditCanvasArtboard : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder is process-wide state. It logs the message and returns a tiny box, so a test can
    // compare the exact errors a render produced.
    render::tovikRenderHost().build.errorViewBuilder = [this](const render::TovikErrorInfo& info) {
      errors.push_back(info.message);
      return quillon::makeView<quillon::SizedBox>(1, 1);
    };
  }
  void TearDown() override {
    // The host goes while errors still exists: errors is declared after host, so plain member
    // destruction would drop the vector first.
    host.reset();
    // The builder captures this fixture, and the render host outlives it, so a builder left behind
    // would write into a destroyed vector.
    render::tovikRenderHost().build.errorViewBuilder = nullptr;
  }

  // Renders in a fresh host each time, so no view state carries over from an earlier call. A null
  // register gives an ordinary render.
  void show(language::TovikRootElementPtr document, render::TovikRegister* reg) {
    root = std::move(document);
    host.reset();
    host = std::make_unique<quillon::HeadlessHost>(quillon::Size{300, 300});
    host->render(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::light(),
        quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                          quillon::makeView<render::TovikBuilder>(root, reg))));
  }
  quillon::RenderObject& boundary() { return *host->binding().renderView(host->viewId()); }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  language::TovikRootElementPtr root;
  std::unique_ptr<quillon::HeadlessHost> host;
  std::vector<std::string> errors;
};

// 12.25 has a second decimal so that rounding shows, and Mystery is a name no builder is
// registered for.
const std::string kArtboardDoc =
    "Column crossAxisAlignment: start\n"
    "  SizedBox width: 12.25 height: 10\n"
    "  Mystery\n"
    "    SizedBox width: 5 height: 5\n";

TEST_F(EditCanvasArtboard, TreeNodesCarryIdsRoundedBoundsAndSourceLines) {
  auto reg = makeArtboardRegister();
  show(language::TovikElementParser::fromString(kArtboardDoc, nullptr, nullptr, std::string("/p/a.tovik")), reg.get());
  // The text turns source offsets into lines and columns. The path matches the one given to the
  // parser, because elements from another document get no source.
  const auto nodes = collectArtboardTree(boundary(), kArtboardDoc, "/p/a.tovik");
  ASSERT_EQ(nodes.size(), 4u);
  std::vector<std::string> ids, names;
  for (const auto& node : nodes) {
    ids.push_back(node.id);
    names.push_back(node.name);
  }
  // Ids count up in document order, parents before children, so the box inside Mystery is e3.
  EXPECT_EQ(ids, (std::vector<std::string>{"e0", "e1", "e2", "e3"}));
  EXPECT_EQ(names, (std::vector<std::string>{"Column", "SizedBox", "Mystery", "SizedBox"}));
  EXPECT_EQ(nodes[1].width, 12.3);
  EXPECT_EQ(nodes[1].depth, 1);
  EXPECT_TRUE(nodes[2].nonVisual);  // an unknown element passes its child through
  // Mystery takes no room of its own, so its child starts right below the first box, which is 10
  // high.
  EXPECT_EQ(nodes[3].top, 10.0);
  ASSERT_TRUE(nodes[2].source);
  // Lines count from 1 and columns from 0: Mystery is on the third line behind two spaces.
  EXPECT_EQ(nodes[2].source->line, 3);
  EXPECT_EQ(nodes[2].source->column, 2);
  EXPECT_TRUE(errors.empty());
  // The hash covers the size as well as the nodes, so a change of height from 300 to 301 is enough
  // to alter it.
  EXPECT_NE(artboardTreeHash(nodes, 300, 300), artboardTreeHash(nodes, 300, 301));
}

TEST_F(EditCanvasArtboard, ArtboardSwitchesStayWithTheirRegister) {
  auto reg = makeArtboardRegister();
  show(language::TovikElementParser::fromString(kArtboardDoc), reg.get());
  EXPECT_FALSE(render::collectScreenFacts(boundary()).empty());

  // A normal render afterwards, in the same process, is neither lenient nor tagged.
  show(language::TovikElementParser::fromString(kArtboardDoc), nullptr);
  // Exactly one message also proves that the artboard render before it raised none for the same
  // unknown element.
  EXPECT_EQ(errors, (std::vector<std::string>{"Unknown builder: Mystery"}));
  EXPECT_TRUE(render::collectScreenFacts(boundary()).empty());
  EXPECT_FALSE(render::tovikRenderHost().build.lenient);
  EXPECT_EQ(render::tovikRenderHost().build.inspectorRegistry, nullptr);
}

TEST_F(EditCanvasArtboard, ImportedElementsHaveNoSourceRange) {
  std::map<std::string, std::string> files = {{"/p/lib/card.tovik", "@Card\n  SizedBox width: 4 height: 4\n"}};
  std::vector<std::string> asked;
  BoardFileReader reader = [&](const std::string& path) {
    asked.push_back(path);
    auto it = files.find(path);
    return base::makeReadyFuture(it == files.end() ? std::optional<std::string>() : it->second);
  };
  const std::string text = "import card\nColumn\n  $Card\n";
  // Imports are read through futures, so the document is ready once the loop has run, not when
  // this call returns.
  auto future = language::TovikElementParser::asyncFromString(text, "/p/lib/main.tovik",
                                                              tovikImportLoader("/p/lib", reader, "/p"));
  loop.runUntilIdle();
  ASSERT_TRUE(future.isReady());
  auto reg = makeArtboardRegister();
  show(future.get(), reg.get());
  const auto nodes = collectArtboardTree(boundary(), text, "/p/lib/main.tovik");
  ASSERT_FALSE(nodes.empty());
  EXPECT_EQ(nodes.front().name, "Column");
  ASSERT_TRUE(nodes.front().source);
  EXPECT_EQ(nodes.front().source->line, 2);
  bool sawImported = false;
  for (const auto& node : nodes) {
    if (node.name != "SizedBox") continue;
    sawImported = true;
    // The box's position belongs to card.tovik, and a line number in main.tovik would point at the
    // wrong text.
    EXPECT_FALSE(node.source);
  }
  // Without this flag the loop above would pass even if the imported box were absent from the
  // tree.
  EXPECT_TRUE(sawImported);
  // rfind with start 0 can match at the front alone, so this is a starts-with test.
  for (const std::string& path : asked) EXPECT_EQ(path.rfind("/p/", 0), 0u) << path;
}

TEST(EditCanvasArtboardImports, FourCandidatesInsideTheProjectOnly) {
  base::EventLoop loop;
  std::vector<std::string> asked;
  BoardFileReader reader = [&](const std::string& path) {
    asked.push_back(path);
    return base::makeReadyFuture(path == "/p/x.tovik" ? std::optional<std::string>("X") : std::nullopt);
  };
  auto loader = tovikImportLoader("/p/lib", reader, "/p");
  auto found = loader("x");
  loop.runUntilIdle();
  ASSERT_TRUE(found.isReady());
  EXPECT_EQ(found.get(), std::optional<std::string>("X"));
  // The name is tried as written and then with the extension, first in the document's folder and
  // then in the project root. The hit is the last candidate, so the whole order shows.
  EXPECT_EQ(asked, (std::vector<std::string>{"/p/lib/x", "/p/lib/x.tovik", "/p/x", "/p/x.tovik"}));

  asked.clear();
  // From /p/lib this climbs to /etc/passwd, outside /p, so the loader answers null without calling
  // the reader.
  auto outside = loader("../../etc/passwd");
  loop.runUntilIdle();
  ASSERT_TRUE(outside.isReady());
  EXPECT_EQ(outside.get(), std::nullopt);
  EXPECT_TRUE(asked.empty());
}

TEST(EditCanvasArtboardLines, LineAndColumnInUtf16Units) {
  const std::string text = "A\nB \xF0\x9F\x98\x80 C\n";  // an emoji is two UTF-16 units, one code point
  struct Case {
    std::int64_t offset;
    ArtboardLineCol expected;
  };
  const std::vector<Case> cases = {{0, {1, 0}}, {2, {2, 0}}, {4, {2, 2}}, {6, {2, 5}}, {99, {3, 0}}, {-5, {1, 0}}};
  for (const Case& c : cases) EXPECT_EQ(artboardLineColAt(text, c.offset), c.expected) << c.offset;
  // Halves round away from zero, on both sides of it.
  for (auto [value, rounded] : std::vector<std::pair<double, double>>{{12.25, 12.3}, {-12.25, -12.3}, {0.04, 0.0}}) {
    EXPECT_EQ(artboardRoundToTenth(value), rounded) << value;
  }
}

}  // namespace edit_canvas_artboard_test
}  // namespace tovik::editor

namespace tovik::editor {
namespace edit_canvas_artboard_view_test {

class EditCanvasArtboardView : public ::testing::Test {
 protected:
  // The onTree callback writes to reports and sizes, which are declared after host and would
  // otherwise be destroyed before it.
  void TearDown() override { host.reset(); }

  void show(const std::string& source, std::optional<std::string> brightness = "light") {
    auto view = std::make_shared<InProcessArtboard>(source, "/p/a.tovik");
    view->brightness = std::move(brightness);
    view->onTree = [this](const std::vector<InspectorTreeNode>& tree, quillon::Size size) {
      reports.push_back(tree);
      sizes.push_back(size);
    };
    // The host is kept between calls, so a second show updates the mounted artboard instead of
    // starting a new one.
    if (!host) host = std::make_unique<quillon::HeadlessHost>(quillon::Size{200, 100});
    host->render(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), view));
  }
  // Runs every collection of the schedule.
  void settle() {
    // Twenty steps of 100 ms cover two seconds of fake time. Each step runs due work, then draws a
    // frame, then moves the clock so that later timers fall due in the next step.
    for (int step = 0; step < 20; ++step) {
      loop.runUntilIdle();
      host->pump();
      clock.advance(std::chrono::milliseconds(100));
    }
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  std::unique_ptr<quillon::HeadlessHost> host;
  std::vector<std::vector<InspectorTreeNode>> reports;
  std::vector<quillon::Size> sizes;
};

TEST_F(EditCanvasArtboardView, ReportsATreeOnceAndAgainOnlyWhenItChanges) {
  const std::string narrow = "Column crossAxisAlignment: start\n  SizedBox width: 20 height: 10\n";
  show(narrow);
  settle();
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_EQ(reports[0].size(), 2u);
  EXPECT_EQ(reports[0][1].name, "SizedBox");
  EXPECT_EQ(sizes[0], (quillon::Size{200, 100}));

  show(narrow, "dark");  // re-collects, same tree: no report
  settle();
  EXPECT_EQ(reports.size(), 1u);

  show("Column crossAxisAlignment: start\n  SizedBox width: 30 height: 10\n", "dark");
  settle();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1][1].width, 30.0);
}

TEST_F(EditCanvasArtboardView, AParseErrorShowsTheErrorBoxUntilFixed) {
  show("SizedBox width: 20 height: 10\n");
  settle();
  ASSERT_EQ(reports.size(), 1u);
  // This duration does not parse, so the artboard has no document to collect a tree from.
  show("Anim duration: 1.5s\n");
  settle();
  EXPECT_EQ(reports.size(), 1u);  // no tree while the error shows
  EXPECT_FALSE(quillon::testing::elementsOf<quillon::ColoredBox>(*host->binding().rootElement(host->viewId())).empty());
  // The same tree as before the error is reported again.
  show("SizedBox width: 20 height: 10\n");
  settle();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1], reports[0]);
}

}  // namespace edit_canvas_artboard_view_test
}  // namespace tovik::editor
