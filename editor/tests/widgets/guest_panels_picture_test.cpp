/*
 * Draws the guest inspector, the guest tree and the layers list in headless hosts of fixed size
 * and compares each frame with a stored picture. The first two read their state from a
 * GuestInspectorBus, the third from an EditSelectionController. Each test therefore fills that
 * source, mounts the panel over it and pumps before it takes the frame.
 */
#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/preview/guest_variable_row.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/widgets/element_details/element_details_panel.h"
#include "editor/widgets/guest_tree/guest_tree_view.h"
#include "editor/widgets/layers/layers_panel_widget.h"
#include "quillon/embedding/headless_host.h"
#include "render/tests/picture_compare.h"

namespace tovik::editor {
namespace guest_panels_picture_test {

InspectorTreeNode pictureNode(const std::string& id, const std::string& name, int depth,
                              bool nonVisual = false) {
  InspectorTreeNode node;
  node.id = id;
  node.name = name;
  node.depth = depth;
  node.nonVisual = nonVisual;
  return node;
}

// The list is flat and runs parent first, so depth alone places a node: e3 at depth 3 belongs to
// e2, and e5 at depth 1 ends the branch of e1.
std::vector<InspectorTreeNode> pictureTree() {
  return {pictureNode("e0", "Scaffold", 0),    pictureNode("e1", "Column", 1),
          pictureNode("e2", "Padding", 2),     pictureNode("e3", "Text", 3),
          pictureNode("e4", "Timer", 2, true), pictureNode("e5", "Row", 1),
          pictureNode("e6", "Icon", 2)};
}

TEST(GuestPanelsPicture, TheInspectorMatchesTheReviewedPicture) {
  base::EventLoop loop;
  GuestInspectorBus bus;
  bus.setData(
      {pictureNode("e0", "Text", 0)},
      {{"v1", "count", "int", 3}, {"v2", "title", "String", "Hello"}, {"v3", "user", std::nullopt, nullptr}},
      std::nullopt);
  bus.setSelectedId("e0");
  // The loader is set before refreshData and answers with a finished future, so running the loop
  // until idle is enough to have the saved data in place before the panel is drawn.
  bus.dataLoader = [] {
    return base::makeReadyFuture(std::optional<GuestInspectorBus::SavedData>(
        GuestInspectorBus::SavedData{{{"orders", 12}}, {{"theme", "dark"}, {"onboarded", "true"}}}));
  };
  (void)bus.refreshData();
  loop.runUntilIdle();
  quillon::HeadlessHost host({300, 340});
  host.setRootView(std::make_shared<GuestInspectorPanel>(bus));
  host.pump();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/guest_element_details.png"));
}

TEST(GuestPanelsPicture, TheGuestTreeMatchesTheReviewedPicture) {
  base::EventLoop loop;
  GuestInspectorBus bus;
  bus.setData(pictureTree(), {}, std::nullopt);
  quillon::HeadlessHost host({280, 240});
  host.setRootView(std::make_shared<GuestTreeView>(bus));
  host.pump();
  // The selection comes after the first pump, so the mounted view meets it as a change and not as
  // its starting state.
  bus.setSelectedId("e3");
  host.pump();
  host.pump();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/guest_tree_view.png"));
}

TEST(GuestPanelsPicture, TheLayersPanelMatchesTheReviewedPicture) {
  base::EventLoop loop;
  EditSelectionController selection;
  // e4 is both non-visual and selected, so the picture holds the row where the two styles meet.
  selection.publish("board-1", pictureTree(), "e4");
  quillon::HeadlessHost host({260, 200});
  host.setRootView(std::make_shared<LayersPanelWidget>(selection, "Select an element in the preview"));
  host.pump();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/layers_panel.png"));
}

}  // namespace guest_panels_picture_test
}  // namespace tovik::editor
