/*
 * Tests the layers list as a view of an EditSelectionController. Nodes published to the controller
 * become indented rows with the selected one marked, and a click on a row goes back to the
 * controller as a request that names the scope and the element. The fixture mounts the panel once
 * with show, and each publish pumps a frame, so rows, dots and texts can be measured right after
 * it.
 */
#include "editor/widgets/layers/layers_panel_widget.h"

#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor/widgets/layers/layer_row.h"
#include "project/design/tovik_colors.h"
#include "quillon/views/paint_views.h"

namespace tovik::editor {
namespace layers_panel_widget_test {

using guest_panels_fixture::shownStrings;
using guest_panels_fixture::shownText;

InspectorTreeNode layerNode(const std::string& id, const std::string& name, int depth,
                            bool nonVisual = false) {
  InspectorTreeNode node;
  node.id = id;
  node.name = name;
  node.depth = depth;
  node.nonVisual = nonVisual;
  return node;
}

// Each node is one level deeper than the one before, so no two rows share an indent. The list is
// built once, and the tests read the expected depths from the same nodes they publish.
const std::vector<InspectorTreeNode>& layerNodes() {
  static const std::vector<InspectorTreeNode> nodes{
      layerNode("e0", "Column", 0), layerNode("e1", "Padding", 1), layerNode("e2", "Timer", 2, true),
      layerNode("e3", "Text", 3)};
  return nodes;
}

class LayersPanelTest : public ::testing::Test {
 protected:
  void show(const std::string& emptyText = "Select an element in the preview") {
    host.setRootView(std::make_shared<LayersPanelWidget>(selection, emptyText));
    host.pump();
  }

  // Takes the nodes by value and moves them on, so the shared list from layerNodes is copied and
  // stays whole for the next test.
  void publish(const std::optional<std::string>& scope, std::vector<InspectorTreeNode> nodes,
               const std::optional<std::string>& selected) {
    selection.publish(scope, std::move(nodes), selected);
    host.pump();
  }

  // Looks the rows up again on each call, so the result fits the last frame. at() throws when the
  // row does not exist instead of reading past the end.
  quillon::Rect rowRect(std::size_t index) {
    auto rows = quillon::testing::elementsOf<LayerRow>(*host.binding().rootElement(host.viewId()));
    return quillon::testing::globalRect(*rows.at(index));
  }

  // The row's dot: its first decorated box.
  quillon::Rect dotRect(std::size_t index) {
    auto rows = quillon::testing::elementsOf<LayerRow>(*host.binding().rootElement(host.viewId()));
    return quillon::testing::globalRect(
        *quillon::testing::elementsOf<quillon::DecoratedBox>(*rows.at(index)).at(0));
  }

  // Members are built in this order and destroyed in reverse, so the loop is there before the host
  // and outlives it.
  base::EventLoop loop;
  quillon::HeadlessHost host{{260, 300}};
  EditSelectionController selection;
};

TEST_F(LayersPanelTest, WithNothingPublishedItShowsTheHostsText) {
  show("Выберите элемент в превью");
  EXPECT_EQ(shownStrings(host), std::vector<std::string>{"Выберите элемент в превью"});
}

TEST_F(LayersPanelTest, RowsAreIndentedByDepthAndMarkTheSelection) {
  show();
  publish("board-1", layerNodes(), "e2");
  EXPECT_EQ(shownStrings(host), (std::vector<std::string>{"Column", "Padding", "Timer", "Text"}));
  for (std::size_t i = 0; i < layerNodes().size(); ++i) {
    EXPECT_DOUBLE_EQ(rowRect(i).height(), LayersPanelWidget::kRowHeight);
    // The indent is 14 a level plus 12, measured from the row's own left edge: 12 for Column, 26
    // for Padding, 40 for Timer and 3 * 14 + 12 = 54 for Text.
    EXPECT_DOUBLE_EQ(dotRect(i).left - rowRect(i).left, layerNodes()[i].depth * 14.0 + 12)
        << layerNodes()[i].name;
  }
  EXPECT_DOUBLE_EQ(dotRect(3).left - rowRect(3).left, 54);

  const project::TovikColors& colors = project::TovikColors::dark;
  // Being selected wins over being non-visual: the marked Timer is upright, bold and in the
  // primary colour. It turns italic and faint only once the selection has moved to another row.
  const auto selectedNonVisual = shownText(host, "Timer");
  ASSERT_TRUE(selectedNonVisual);
  EXPECT_NE(selectedNonVisual->style.fontStyle, quillon::FontStyle::italic);
  EXPECT_EQ(selectedNonVisual->style.fontWeight, quillon::FontWeight{600});
  EXPECT_EQ(selectedNonVisual->style.color, quillon::Color(colors.primary));
  const auto visual = shownText(host, "Padding");
  EXPECT_EQ(visual->style.color, quillon::Color(colors.textSecondary));
  EXPECT_NE(visual->style.fontStyle, quillon::FontStyle::italic);

  publish("board-1", layerNodes(), "e0");
  const auto unselectedNonVisual = shownText(host, "Timer");
  EXPECT_EQ(unselectedNonVisual->style.fontStyle, quillon::FontStyle::italic);
  EXPECT_EQ(unselectedNonVisual->style.color, quillon::Color(colors.textFaint));
  EXPECT_EQ(shownText(host, "Column")->style.color, quillon::Color(colors.primary)) << "the marked row moved";
}

TEST_F(LayersPanelTest, AClickAsksTheScopesOverlayToSelect) {
  show();
  // The live preview publishes its selection without a scope of its own.
  publish(std::nullopt, layerNodes(), "e1");
  ASSERT_EQ(selection.artboardId(), std::nullopt);
  host.tap(rowRect(3).center());
  host.pump();
  EXPECT_EQ(selection.requestCount(), 1);
  // The scope was published as nullopt, but the request carries it as an empty string, so whoever
  // reads the request must compare with that and not look for a missing value.
  EXPECT_EQ(selection.requestArtboardId(), std::string());
  EXPECT_EQ(selection.requestElementId(), "e3");

  publish("board-2", {layerNode("b0", "Stack", 0), layerNode("b1", "Image", 1)}, "b1");
  EXPECT_EQ(shownStrings(host), (std::vector<std::string>{"Stack", "Image"}))
      << "another artboard replaces the list";
  host.tap(rowRect(0).center());
  host.pump();
  // The count runs on across publishes and is not reset by a new artboard; the request takes the
  // scope published last.
  EXPECT_EQ(selection.requestCount(), 2);
  EXPECT_EQ(selection.requestArtboardId(), "board-2");
  EXPECT_EQ(selection.requestElementId(), "b0");
}

}  // namespace layers_panel_widget_test
}  // namespace tovik::editor
