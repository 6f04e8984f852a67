/*
 * Tests the guest tree at two levels: the plain functions that turn a flat node list and a set of
 * collapsed ids into rows, and the mounted view. For the second, the fixture puts the preview
 * panel and the tree side by side over one bus. A tree answered by the played guest reaches the
 * view through that bus, and a row chosen in the view goes back to the guest as a highlightElement
 * message. The tests compare the cursor, the bus selection, the shown texts, the scroll offsets
 * and the messages sent.
 */
#include "editor/widgets/guest_tree/guest_tree_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor/tests/guest_panels_fixture.h"
#include "editor/tests/preview_panel_fixture.h"
#include "editor/widgets/guest_tree/guest_tree_rows.h"
#include "editor/widgets/guest_tree/guest_tree_view_state.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace guest_tree_view_test {

using namespace std::chrono_literals;
using guest_panels_fixture::shownStrings;
using guest_panels_fixture::shownText;
using preview_panel_fixture::PreviewPanelFixture;

// Each id is the name with "id-" in front, so names must differ within one list; the collapsed
// sets and selections in the tests rely on that form.
std::vector<InspectorTreeNode> guestTreeNodes(
    const std::vector<std::pair<std::string, int>>& namesAndDepths) {
  std::vector<InspectorTreeNode> nodes;
  for (const auto& [name, depth] : namesAndDepths) {
    InspectorTreeNode node;
    node.id = "id-" + name;
    node.name = name;
    node.depth = depth;
    nodes.push_back(node);
  }
  return nodes;
}

std::vector<std::string> guestTreeRowNames(const std::vector<GuestTreeRow>& rows) {
  std::vector<std::string> names;
  for (const GuestTreeRow& row : rows) names.push_back(row.name);
  return names;
}

TEST(GuestTreeRows, CollapsedNodesHideTheirDescendantsOnly) {
  const auto nodes = guestTreeNodes({{"A", 0}, {"B", 1}, {"C", 2}, {"D", 1}, {"E", 0}});
  struct Case {
    std::set<std::string> collapsed;
    std::vector<std::string> shown;
  };
  // The nodes form A with children B and D, C under B, and E beside A. Collapsing B drops C alone,
  // because D is back at B's depth; collapsing A drops B, C and D and stops at E. The last case
  // names two leaves and an id that is not in the list, none of which hides a row.
  const std::vector<Case> cases{
      {{}, {"A", "B", "C", "D", "E"}},
      {{"id-B"}, {"A", "B", "D", "E"}},
      {{"id-A"}, {"A", "E"}},
      // A collapsed node inside a hidden subtree changes nothing.
      {{"id-A", "id-B"}, {"A", "E"}},
      {{"id-C", "id-E", "id-gone"}, {"A", "B", "C", "D", "E"}},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(guestTreeRowNames(guestTreeVisibleRows(nodes, each.collapsed)), each.shown);
  }
  const auto rows = guestTreeVisibleRows(nodes, {"id-B"});
  EXPECT_TRUE(rows[1].hasChildren) << "a collapsed node keeps its toggle";
  EXPECT_FALSE(rows[2].hasChildren);
  // Index 4 is the last node, with nothing after it that could be deeper. -1 and 5 lie just
  // outside the list and must give false too.
  EXPECT_FALSE(guestTreeHasChildren(nodes, 4));
  EXPECT_FALSE(guestTreeHasChildren(nodes, -1));
  EXPECT_FALSE(guestTreeHasChildren(nodes, 5));
  const auto all = guestTreeVisibleRows(nodes, {});
  // The parent is the nearest earlier row of smaller depth: C at row 2 finds B at row 1, D at row
  // 3 passes over C and B to reach A at row 0, and E at depth 0 has none, which is -1.
  EXPECT_EQ(guestTreeParentIndex(all, 2), 1);
  EXPECT_EQ(guestTreeParentIndex(all, 3), 0);
  EXPECT_EQ(guestTreeParentIndex(all, 4), -1);
}

TEST(GuestTreeRows, TheRowListIsAsWideAsThePaneOrTheDeepestRowNeeds) {
  const auto deep = guestTreeVisibleRows(guestTreeNodes({{"A", 0}, {"B", 10}}), {});
  // The deepest row sets a lower limit. Depth 10 needs 416 and depth 0 needs 276, a difference of
  // 140 or 14 a level. A pane of 300 is too narrow and gives way to 416, while a pane of 500 is
  // wide enough and is used as it is.
  EXPECT_EQ(guestTreeRowListWidth(300, deep), 416);
  EXPECT_EQ(guestTreeRowListWidth(500, deep), 500);
  const auto flat = guestTreeVisibleRows(guestTreeNodes({{"A", 0}}), {});
  // An infinite width cannot be filled, so the list falls back to 280, which still covers the 276
  // a row at depth 0 needs.
  EXPECT_EQ(guestTreeRowListWidth(std::numeric_limits<double>::infinity(), flat), 280);
  EXPECT_EQ(guestTreeRowListWidth(100, flat), 276);
}

TEST(GuestTreeLanguage, TheTreesOwnTextsFollowTheInterfaceLanguage) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"en", {"Tree", "✕ clear", "Tree (0)", "(nothing rendered)"}},
      {"ru", {"Дерево", "✕ сбросить", "Дерево (0)", "(ничего не отрисовано)"}}};
  for (const auto& [locale, texts] : cases) {
    base::EventLoop loop;
    quillon::HeadlessHost host{{300, 400}};
    GuestInspectorBus bus;
    // The clear action is shown only while something is selected, so an id is set here although
    // the tree holds no node for it.
    bus.setSelectedId("e0");
    host.setRootView(std::make_shared<editor_ui::EditorLocalizationsScope>(
        editor_ui::lookupEditorLocalizationsByName(locale), std::make_shared<GuestTreeView>(bus)));
    host.pump();
    EXPECT_EQ(shownStrings(host), texts) << locale;
  }
}

// The preview panel fills the bus from the guest the fixture plays; the tree sits to its right.
class GuestTreeBusTest : public PreviewPanelFixture {
 protected:
  // The x position where the tree begins. The text lookups take it as their left limit, which
  // keeps the preview panel's own texts out of the results; the tree is left 800 - 500 = 300 wide.
  static constexpr double kTreeLeft = 500;

  void SetUp() override {
    PreviewPanelFixture::SetUp();
    openProject();
    inspectorOpen = true;
    // Set before any panel is shown, so that the tree is mounted together with the panel and over
    // the same bus.
    wrapPanel = [this](quillon::ViewRef panel) -> quillon::ViewRef {
      return quillon::makeView<quillon::Row>(
          quillon::ViewList{quillon::makeView<quillon::Expanded>(panel),
                            quillon::makeView<quillon::SizedBox>(800 - kTreeLeft, std::nullopt,
                                                                 std::make_shared<GuestTreeView>(bus))});
    };
  }

  // Shows the panel and answers its first tree request with these (name, depth) nodes.
  void showTree(const std::vector<std::pair<std::string, int>>& nodes) {
    showReady();
    answerTree(nodes);
  }

  // Answers the latest inspectTree request by repeating its requestId, so a request must already
  // have been sent. The width plays no part in the rows and can be changed to make two otherwise
  // equal trees differ.
  void answerTree(const std::vector<std::pair<std::string, int>>& nodes, double width = 10) {
    base::Json tree = base::Json::array();
    for (const auto& [name, depth] : nodes)
      tree.push_back(
          {{"id", "id-" + name}, {"name", name}, {"depth", depth}, {"width", width}, {"height", 5}});
    guestEvent("bounds", {{"requestId", sentNamed("inspectTree").back().args["requestId"]}, {"tree", tree}});
  }

  GuestTreeViewState& tree() {
    return guest_panels_fixture::stateOf<GuestTreeView, GuestTreeViewState>(*host);
  }

  // The loop runs before the pump, so work that the key has queued is done by the time the frame
  // is built.
  void press(const quillon::LogicalKeyboardKey& key) {
    host->pressKey(key);
    loop.runUntilIdle();
    host->pump();
  }

  // A text that is not shown fails the test but leaves only this helper, so the calling test runs
  // on without the tap.
  void tapText(const std::string& text) {
    const auto shown = shownText(*host, text, kTreeLeft);
    ASSERT_TRUE(shown) << text;
    host->tap(shown->rect.center());
    loop.runUntilIdle();
    host->pump();
  }

  // Keeps the order of sending and any repeats, so a test can tell a second highlight of the same
  // row from none.
  std::vector<std::string> highlighted() const {
    std::vector<std::string> ids;
    for (const auto& each : sentNamed("highlightElement")) ids.push_back(each.args["id"].get<std::string>());
    return ids;
  }

  std::vector<std::string> treeTexts() { return shownStrings(*host, kTreeLeft); }
};

TEST_F(GuestTreeBusTest, AnEmptyTreeSaysSoAndIgnoresTheArrowKeys) {
  showTree({});
  EXPECT_EQ(treeTexts(), (std::vector<std::string>{"Tree", "Tree (0)", "(nothing rendered)"}));
  // The tree is given the focus first, so the missing highlight shows that the key had no row to
  // act on and not that it went elsewhere.
  tree().focusNode().requestFocus();
  press(quillon::keys::arrowDown);
  EXPECT_TRUE(highlighted().empty());
  EXPECT_EQ(bus.selectedId(), std::nullopt);
}

TEST_F(GuestTreeBusTest, ArrowKeysWalkTheRowsAsTheKeyTableSays) {
  showTree({{"Root", 0}, {"Header", 1}, {"Title", 2}, {"Body", 1}, {"Footer", 0}});
  EXPECT_EQ(treeTexts(), (std::vector<std::string>{"Tree", "Tree (5)", "▾", "Root", "▾", "Header", "Title",
                                                   "Body", "Footer"}));
  tree().focusNode().requestFocus();
  // -1 stands for no cursor. The first arrow down treats it like row 0 and lands on row 1, so
  // Header is selected before Root ever is.
  ASSERT_EQ(tree().cursor(), -1);

  // What must hold after the key. The steps run in turn on one tree, so each starts from the state
  // the step before it left, and a step put in between changes what the later ones expect.
  struct Step {
    const char* what;
    quillon::LogicalKeyboardKey key;
    int cursor;
    std::optional<std::string> selected;
    std::vector<std::string> rows;
  };
  const std::vector<std::string> all{"Root", "Header", "Title", "Body", "Footer"};
  const std::vector<std::string> headerCollapsed{"Root", "Header", "Body", "Footer"};
  const std::vector<Step> steps{
      {"down without a cursor selects the second row", quillon::keys::arrowDown, 1, "id-Header", all},
      {"up", quillon::keys::arrowUp, 0, "id-Root", all},
      {"right on an expanded parent moves on", quillon::keys::arrowRight, 1, "id-Header", all},
      {"right again moves to the first child", quillon::keys::arrowRight, 2, "id-Title", all},
      {"left on a child selects its parent", quillon::keys::arrowLeft, 1, "id-Header", all},
      {"left on an expanded parent collapses it", quillon::keys::arrowLeft, 1, "id-Header", headerCollapsed},
      {"right on a collapsed parent expands it", quillon::keys::arrowRight, 1, "id-Header", all},
      {"down", quillon::keys::arrowDown, 2, "id-Title", all},
      {"down", quillon::keys::arrowDown, 3, "id-Body", all},
      {"down to the last row", quillon::keys::arrowDown, 4, "id-Footer", all},
      {"down on the last row selects it again", quillon::keys::arrowDown, 4, "id-Footer", all},
      {"left on a root-level leaf does nothing", quillon::keys::arrowLeft, 4, "id-Footer", all},
  };
  for (const Step& step : steps) {
    press(step.key);
    EXPECT_EQ(tree().cursor(), step.cursor) << step.what;
    EXPECT_EQ(bus.selectedId(), step.selected) << step.what;
    std::vector<std::string> names;
    // Leaves just the node names by dropping the toggles, the clear action and the headings. rfind
    // with position 0 tests for a prefix, so a node whose name starts with "Tree" would be dropped
    // as well.
    for (const std::string& text : treeTexts())
      if (text != "▾" && text != "▸" && text != "✕ clear" && text.rfind("Tree", 0) != 0)
        names.push_back(text);
    EXPECT_EQ(names, step.rows) << step.what;
  }
  // Twelve keys send nine highlights: the collapse, the expansion and the left key on Footer send
  // none.
  EXPECT_EQ(highlighted(),
            (std::vector<std::string>{"id-Header", "id-Root", "id-Header", "id-Title", "id-Header",
                                      "id-Title", "id-Body", "id-Footer", "id-Footer"}))
      << "collapsing and expanding highlight nothing; the last row is highlighted again";

  host->pressKey(quillon::keys::letter('a'));
  EXPECT_EQ(tree().cursor(), 4) << "other keys go on to other handlers";
}

TEST_F(GuestTreeBusTest, AClickSelectsAndASelectionElsewhereMovesTheCursor) {
  showTree({{"Root", 0}, {"Header", 1}, {"Title", 2}, {"Body", 1}});
  tapText("Title");
  EXPECT_EQ(tree().cursor(), 2);
  EXPECT_EQ(bus.selectedId(), "id-Title");
  EXPECT_EQ(highlighted(), std::vector<std::string>{"id-Title"});
  EXPECT_TRUE(tree().focusNode().hasFocus());
  EXPECT_TRUE(treeTexts().at(0) == "Tree" && treeTexts().at(1) == "✕ clear");

  guestEvent("selected", {{"id", "id-Body"}});
  EXPECT_EQ(tree().cursor(), 3) << "the guest's pick moves the cursor";
  EXPECT_EQ(highlighted().size(), 1u) << "a selection made elsewhere is not highlighted again";

  // Collapsing an ancestor of the selection puts the cursor on it; the next notification finds
  // the selection hidden.
  tapText("Title");
  // The texts come from top to bottom, so the first toggle found is Root's and not Header's.
  const auto toggles = guest_panels_fixture::shownTexts(*host, kTreeLeft);
  const auto rootToggle =
      std::find_if(toggles.begin(), toggles.end(), [](const auto& t) { return t.text == "▾"; });
  ASSERT_NE(rootToggle, toggles.end());
  host->tap(rootToggle->rect.center());
  host->pump();
  EXPECT_EQ(tree().cursor(), 0);
  EXPECT_EQ(tree().collapsed(), std::set<std::string>{"id-Root"});
  wait(1200ms);
  // The rows are the same as before, but the width of 12 in place of 10 makes this tree differ
  // from the first one.
  answerTree({{"Root", 0}, {"Header", 1}, {"Title", 2}, {"Body", 1}}, 12);
  EXPECT_EQ(tree().cursor(), -1);
  EXPECT_EQ(tree().collapsed(), std::set<std::string>{"id-Root"}) << "kept across tree updates";
  // The heading still counts all four nodes although one row is shown, and the clear action stays
  // because the selection is hidden, not dropped.
  EXPECT_EQ(treeTexts(), (std::vector<std::string>{"Tree", "✕ clear", "Tree (4)", "▸", "Root"}));

  tapText("✕ clear");
  EXPECT_EQ(bus.selectedId(), std::nullopt);
  EXPECT_EQ(sentNamed("clearHighlight").size(), 1u);
  EXPECT_FALSE(shownText(*host, "✕ clear", kTreeLeft));
}

TEST_F(GuestTreeBusTest, ASelectionFarBelowScrollsItsBottomToTheViewportsBottom) {
  std::vector<std::pair<std::string, int>> nodes;
  for (int i = 0; i < 60; ++i) nodes.emplace_back("Item" + std::to_string(i), 0);
  showTree(nodes);
  const auto& vertical = tree().verticalController();
  ASSERT_TRUE(vertical->hasClients());
  EXPECT_EQ(vertical->offset(), 0);
  const double viewport = vertical->position()->metrics().viewportDimension;

  guestEvent("selected", {{"id", "id-Item50"}});
  host->pump();
  // Item50 is row 50, so its bottom edge lies 51 row heights down. Taking off the viewport height
  // gives the smallest offset that shows the whole row.
  EXPECT_DOUBLE_EQ(vertical->offset(), 51 * GuestTreeView::kRowHeight - viewport);

  tree().focusNode().requestFocus();
  press(quillon::keys::arrowDown);
  // Row 51 lies just below the visible part, so the list moves by exactly one row height.
  EXPECT_DOUBLE_EQ(vertical->offset(), 52 * GuestTreeView::kRowHeight - viewport);
  press(quillon::keys::arrowUp);
  EXPECT_DOUBLE_EQ(vertical->offset(), 52 * GuestTreeView::kRowHeight - viewport)
      << "a row in view scrolls nothing";

  guestEvent("selected", {{"id", "id-Item3"}});
  host->pump();
  // Item3 lies above the visible part, so here its top edge, three row heights down, meets the top
  // of the viewport.
  EXPECT_DOUBLE_EQ(vertical->offset(), 3 * GuestTreeView::kRowHeight);
}

TEST_F(GuestTreeBusTest, ADeepTreeScrollsSidewaysInANarrowerPane) {
  std::vector<std::pair<std::string, int>> chain;
  // Each node is the child of the one before it, which brings the last to depth 10, the depth that
  // needs a list 416 wide.
  for (int depth = 0; depth <= 10; ++depth) chain.emplace_back("Level" + std::to_string(depth), depth);
  showTree(chain);
  const auto& horizontal = tree().horizontalController();
  ASSERT_TRUE(horizontal->hasClients());
  const auto& metrics = horizontal->position()->metrics();
  EXPECT_DOUBLE_EQ(metrics.viewportDimension, 800 - kTreeLeft);
  // The list is 416 wide in a pane of 300, which leaves 116 to scroll.
  EXPECT_DOUBLE_EQ(metrics.maxScrollExtent, 416 - (800 - kTreeLeft));
  const auto deepest = shownText(*host, "Level10", kTreeLeft);
  ASSERT_TRUE(deepest);
  // The name starts after ten indent steps and the width of a toggle. That width is kept free
  // although Level10 has no children, so names at one depth line up with or without a toggle.
  EXPECT_DOUBLE_EQ(deepest->rect.left,
                   kTreeLeft + 10 * GuestTreeView::kIndentStep + GuestTreeView::kToggleWidth);
}

}  // namespace guest_tree_view_test
}  // namespace tovik::editor
