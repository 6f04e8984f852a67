#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/edit/edit_controller.h"
#include "editor/core/edit/edit_file_path.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/edit/preview_panel_callbacks.h"
#include "editor/edit_canvas/editable_artboard.h"
#include "editor/edit_canvas/layout_overlay_geometry.h"
#include "editor/edit_canvas/layout_overlay_text_editor.h"
#include "editor/edit_canvas/overlay_edit_operations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/keys/key_event.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace edit_canvas_overlay_test {

// Helpers for hand-made node lists.
InspectorTreeNode overlayNode(const std::string& id, const std::string& name, std::int64_t depth, quillon::Rect rect,
                              bool withSource = true) {
  InspectorTreeNode node;
  node.id = id;
  node.name = name;
  node.depth = depth;
  node.left = rect.left;
  node.top = rect.top;
  node.width = rect.width();
  node.height = rect.height();
  if (withSource) node.source = InspectorNodeSource{"/p/home.tovik", static_cast<std::int64_t>(id.size() + depth), 0};
  return node;
}

// A Column e0 (0..100 wide) with three 20-pixel children, and a second Column e4 beside it.
OverlayNodeList overlayTwoColumns() {
  using quillon::Rect;
  return std::make_shared<const OverlayNodes>(OverlayNodes{
      overlayNode("e0", "Column", 0, Rect::fromLTWH(0, 0, 100, 60)),
      overlayNode("e1", "SizedBox", 1, Rect::fromLTWH(0, 0, 100, 20)),
      overlayNode("e2", "SizedBox", 1, Rect::fromLTWH(0, 20, 100, 20)),
      overlayNode("e3", "SizedBox", 1, Rect::fromLTWH(0, 40, 100, 20)),
      overlayNode("e4", "Column", 0, Rect::fromLTWH(200, 0, 100, 60)),
      overlayNode("e5", "SizedBox", 1, Rect::fromLTWH(200, 0, 100, 20)),
  });
}

OverlayDragSession overlayDragOf(const OverlayNodeList& nodes, std::size_t index) {
  OverlayDragSession drag;
  drag.nodes = nodes;
  drag.parents = overlayParentIndices(*nodes);
  drag.start = index;
  drag.end = overlaySubtreeEnd(*nodes, index);
  drag.parentIndex = drag.parents[index];
  drag.id = (*nodes)[index].id;
  drag.source = *(*nodes)[index].source;
  return drag;
}

TEST(EditCanvasOverlayGeometry, TreeWalksAndDeepestHits) {
  const OverlayNodeList nodes = overlayTwoColumns();
  EXPECT_EQ(overlayParentIndices(*nodes), (std::vector<int>{-1, 0, 0, 0, -1, 4}));
  EXPECT_EQ(overlaySubtreeEnd(*nodes, 0), 4u);
  EXPECT_EQ(overlaySubtreeEnd(*nodes, 4), 6u);
  EXPECT_EQ(overlayCandidateAt(*nodes, 1, {50, 30}), std::optional<std::size_t>(2));
  // Right and bottom edges are outside.
  EXPECT_EQ(overlayCandidateAt(*nodes, 1, {100, 30}), std::nullopt);
  EXPECT_EQ(overlayHitsAt(*nodes, 1, {50, 45}), (std::vector<std::size_t>{3, 0}));
  // At half scale the same point lies twice as far into the content.
  EXPECT_EQ(overlayCandidateAt(*nodes, 0.5, {25, 15}), std::optional<std::size_t>(2));
  EXPECT_EQ(overlayScale(quillon::Size{200, 100}, {100, 40}), 0.5);
  EXPECT_EQ(overlayScale(quillon::Size{0, 80}, {100, 40}), 0.5);
  EXPECT_EQ(overlayScale(std::nullopt, {100, 40}), 1);

  // A node without a source can be neither hit nor a drop target.
  auto unsourced = std::make_shared<OverlayNodes>(*nodes);
  (*unsourced)[2].source.reset();
  EXPECT_EQ(overlayCandidateAt(*unsourced, 1, {50, 30}), std::optional<std::size_t>(0));
}

TEST(EditCanvasOverlayGeometry, InsertionIndexKeepsSevenPixelsOfHysteresis) {
  const OverlayNodeList nodes = overlayTwoColumns();
  const OverlayDragSession drag = overlayDragOf(nodes, 2);
  auto target = overlayResolveTarget(drag, 1, {50, 52}, std::nullopt);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->index, 3);
  EXPECT_TRUE(target->sameParent);
  EXPECT_EQ(target->fromIndex, 1);
  EXPECT_EQ(target->childRects.size(), 3u);
  // Back above the last midpoint (50) but not by 7 pixels: the index stays.
  EXPECT_EQ(overlayResolveTarget(drag, 1, {50, 44}, target)->index, 3);
  EXPECT_EQ(overlayResolveTarget(drag, 1, {50, 42}, target)->index, 2);
  // Without a previous target of that container the plain midpoints count.
  EXPECT_EQ(overlayResolveTarget(drag, 1, {50, 44}, std::nullopt)->index, 2);

  auto other = overlayResolveTarget(drag, 1, {250, 15}, target);
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->sameParent);
  EXPECT_EQ(other->fromIndex, -1);
  EXPECT_EQ(other->index, 1);
  EXPECT_EQ(overlayResolveTarget(drag, 1, {150, 15}, target), std::nullopt);
  // The dragged Column's own area is no target for itself.
  EXPECT_EQ(overlayResolveTarget(overlayDragOf(nodes, 0), 1, {50, 30}, std::nullopt), std::nullopt);
}

TEST(EditCanvasOverlayGeometry, DropActions) {
  OverlayDropTarget same;
  same.sameParent = true;
  same.fromIndex = 1;
  OverlayDropTarget other;
  other.index = 1;
  struct Case {
    const char* what;
    OverlayDropTarget target;
    int index;
    bool alt;
    bool offered;
    OverlayDropAction expected;
  };
  const std::vector<Case> cases = {
      {"middle of three below the last", same, 3, false, true, {OverlayDropKind::reorder, 1, 2}},
      {"to the top", same, 0, false, true, {OverlayDropKind::reorder, 1, 0}},
      {"between itself and its neighbour", same, 2, false, true, {OverlayDropKind::cancel, -1, -1}},
      {"where it is", same, 1, false, true, {OverlayDropKind::cancel, -1, -1}},
      {"another parent", other, 1, false, true, {OverlayDropKind::reparent, -1, 1}},
      {"alt into another parent", other, 1, true, true, {OverlayDropKind::duplicateInto, -1, 1}},
      {"alt where copies are not offered", other, 1, true, false, {OverlayDropKind::reparent, -1, 1}},
  };
  for (Case c : cases) {
    c.target.index = c.index;
    EXPECT_EQ(overlayDropAction(c.target, c.alt, c.offered), c.expected) << c.what;
  }
  EXPECT_EQ(overlayDropAction(std::nullopt, false, true).kind, OverlayDropKind::cancel);
}

TEST(EditCanvasOverlayGeometry, PaddingHandlesStackMovesAndPlacement) {
  const quillon::Rect rect = quillon::Rect::fromLTWH(10, 10, 100, 50);
  EXPECT_EQ(overlayHandleAt(rect, {60, 20}), PaddingSide::top);
  EXPECT_EQ(overlayHandleAt(rect, {110, 35}), PaddingSide::right);
  EXPECT_EQ(overlayHandleAt(rect, {60, 35}), std::nullopt);
  // Toward the centre grows a side.
  EXPECT_EQ(overlayPadDelta(PaddingSide::top, {0, 10}, 1), (PaddingInsets{0, 10, 0, 0}));
  EXPECT_EQ(overlayPadDelta(PaddingSide::right, {10, 0}, 1), (PaddingInsets{0, 0, -10, 0}));
  EXPECT_EQ(overlayPadDelta(PaddingSide::bottom, {0, 10}, 2), (PaddingInsets{0, 0, 0, -5}));
  EXPECT_EQ(overlayPadDelta(PaddingSide::left, {10, 0}, 0), (PaddingInsets{10, 0, 0, 0}));
  EXPECT_EQ(overlayStackPosition({{}, 4, 6, {10, -20}}, 2), (quillon::Offset{9, -4}));

  // The toolbar sits 6 pixels above, kept inside; a view too small keeps the lower bounds.
  EXPECT_EQ(overlayToolbarOrigin(quillon::Rect::fromLTWH(250, 100, 40, 20), {300, 200}), (quillon::Offset{216, 60}));
  EXPECT_EQ(overlayToolbarOrigin(quillon::Rect::fromLTWH(5, 10, 40, 20), {50, 20}), (quillon::Offset{0, 0}));
  EXPECT_EQ(overlayEditorPlacement(quillon::Rect::fromLTWH(20, 30, 30, 10), true, {300, 200}),
            (OverlayEditorPlacement{20, 10, 60}));
  EXPECT_EQ(overlayEditorPlacement(quillon::Rect::fromLTWH(20, 30, 500, 10), false, {40, 200}),
            (OverlayEditorPlacement{0, 30, 60}));
}

// The document of the board tests: a Column of three boxes, a second Column, a Stack and a Text
// in a Padding, all in a Column.
const std::string kOverlayDoc =
    "Column crossAxisAlignment: start\n"
    "  Column crossAxisAlignment: start\n"
    "    SizedBox width: 80 height: 20\n"
    "    SizedBox width: 70 height: 20\n"
    "    SizedBox width: 60 height: 20\n"
    "  Column crossAxisAlignment: start\n"
    "    SizedBox width: 50 height: 20\n"
    "  Stack\n"
    "    SizedBox width: 120 height: 40\n"
    "    SizedBox width: 20 height: 20\n"
    "  Padding\n"
    "    #padding all 8\n"
    "    Text \"Hello\"\n";

// A project on disk with one artboard and its overlay, driven through the toolkit's real pointer
// and key path. It serves the edit controller as a preview panel would: previews and written
// texts are shown on the artboard, and writes finish a task later, as real disk writes do.
class OverlayBoard : public ::testing::Test, public PreviewPanelCallbacks {
 protected:
  void SetUp() override {
    base::makeDirectories(project.file("tovik"));
    path = project.file("tovik/home.tovik");
    base::writeFileAtomically(path, kOverlayDoc);
    shown = kOverlayDoc;
    host = std::make_unique<quillon::HeadlessHost>(quillon::Size{320, 320});
    dirty = true;
    settle();
  }
  void TearDown() override { host.reset(); }

  std::optional<std::string> projectFolder() const override { return project.path(); }
  base::Future<std::optional<std::string>> baseContent(const std::string& file) override {
    auto resolved = resolveEditFile(project.path(), file);
    if (!resolved || !base::pathExists(*resolved)) return base::makeReadyFuture(std::optional<std::string>());
    return base::makeReadyFuture(std::optional<std::string>(base::readFile(*resolved)));
  }
  base::Future<std::optional<std::string>> writeFile(const std::string& file, const std::string& text) override {
    ++writes;
    auto promise = std::make_shared<base::Promise<std::optional<std::string>>>();
    auto resolved = resolveEditFile(project.path(), file);
    loop.post([promise, resolved, text] {
      base::writeFileAtomically(*resolved, text);
      promise->setValue(std::nullopt);
    });
    return promise->future();
  }
  void refreshAfterWrite(const std::optional<std::string>&, const std::string&, bool, const std::string& text) override {
    showText(text);
  }
  void previewTransient(const std::optional<std::string>&, const std::string&, const std::string& text) override {
    previews.push_back(text);
    showText(text);
  }
  void clearTransient(const std::optional<std::string>&) override {
    ++cancels;
    showText(disk());
  }

  void showText(const std::string& text) {
    shown = text;
    dirty = true;
  }
  std::string disk() const { return base::readFile(path); }

  quillon::ViewRef board() {
    auto artboard = std::make_shared<InProcessArtboard>(shown, path);
    artboard->onTree = [this](const std::vector<InspectorTreeNode>& tree, quillon::Size) { nodes = tree; };
    auto view = std::make_shared<EditableArtboard>(artboard, "home", overlayEditOperations(controller, *this, "home"),
                                                   &selection);
    return quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::light().toThemeData(),
        quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), view));
  }

  // Runs the loop, the frames and the artboard's collections until all is quiet.
  void settle() {
    for (int step = 0; step < 20; ++step) {
      loop.runUntilIdle();
      if (dirty) {
        dirty = false;
        host->setRootView(board());
      }
      host->pump();
      clock.advance(std::chrono::milliseconds(100));
    }
  }

  // The middle of the n-th node of that name in the last tree.
  quillon::Offset centre(const std::string& name, int nth = 0) const {
    for (const InspectorTreeNode& node : nodes) {
      if (node.name != name || nth-- > 0) continue;
      return {*node.left + node.width / 2, *node.top + node.height / 2};
    }
    ADD_FAILURE() << "no " << name;
    return {};
  }
  const InspectorTreeNode& node(const std::string& name, int nth = 0) const {
    for (const InspectorTreeNode& n : nodes) {
      if (n.name == name && nth-- == 0) return n;
    }
    throw std::runtime_error("no " + name);
  }

  // A point over the root Column alone.
  quillon::Offset blank() const { return {node("Column").width - 10, node("Column").height - 10}; }
  void click(quillon::Offset at) {
    host->tap(at);
    settle();
  }
  // A pan through `points` from `from`, released at the last one. The loop runs between the
  // events but not after the release.
  void drag(quillon::Offset from, const std::vector<quillon::Offset>& points) {
    host->sendPointer(quillon::PointerChange::down, from);
    for (quillon::Offset p : points) {
      loop.runUntilIdle();
      host->sendPointer(quillon::PointerChange::move, p);
    }
    loop.runUntilIdle();
    host->sendPointer(quillon::PointerChange::up, points.back());
  }
  void hold(const quillon::LogicalKeyboardKey& key, bool down) {
    host->sendKey(down ? quillon::KeyEventKind::down : quillon::KeyEventKind::up, key);
  }
  void chord(const quillon::LogicalKeyboardKey& modifier, const quillon::LogicalKeyboardKey& key, bool shift = false) {
    hold(modifier, true);
    if (shift) hold(quillon::keys::shiftLeft, true);
    host->pressKey(key);
    if (shift) hold(quillon::keys::shiftLeft, false);
    hold(modifier, false);
    settle();
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  base::TempDir project{"tovik-overlay"};
  std::string path;
  std::string shown;
  bool dirty = false;
  EditController controller{*this};
  EditSelectionController selection;
  std::unique_ptr<quillon::HeadlessHost> host;
  std::vector<InspectorTreeNode> nodes;
  std::vector<std::string> previews;
  int writes = 0;
  int cancels = 0;
};

TEST_F(OverlayBoard, RepeatedClicksDrillOutwardAndAMoveStartsOver) {
  ASSERT_FALSE(nodes.empty());
  const quillon::Offset text = centre("Text");
  const std::vector<std::string> expected = {"Text", "Padding", "Column", "Column"};
  for (const std::string& name : expected) {
    click(text);
    ASSERT_TRUE(selection.selectedId());
    EXPECT_EQ(overlayNodeById(nodes, *selection.selectedId())->name, name);
    EXPECT_EQ(selection.artboardId(), std::optional<std::string>("home"));
  }
  click({text.dx + 7, text.dy});
  EXPECT_EQ(overlayNodeById(nodes, *selection.selectedId())->name, "Text");
}

TEST_F(OverlayBoard, ColumnReorderPreviewsThenCommitsAndUndoRestoresTheText) {
  const InspectorTreeNode& first = node("SizedBox", 0);
  const InspectorTreeNode& column = node("Column", 1);
  const double x = *first.left + 10;
  const double top = *column.top;
  // Past the toolkit's pan slop, then below the last box's midpoint by more than 7 pixels.
  drag({x, top + 10}, {{x, top + 30}, {x, top + 50}, {x, top + 58}});
  ASSERT_FALSE(previews.empty());
  const std::string reordered =
      "Column crossAxisAlignment: start\n"
      "  Column crossAxisAlignment: start\n"
      "    SizedBox width: 70 height: 20\n"
      "    SizedBox width: 60 height: 20\n"
      "    SizedBox width: 80 height: 20\n";
  EXPECT_EQ(previews.back().substr(0, reordered.size()), reordered);
  EXPECT_EQ(disk(), kOverlayDoc);  // nothing written before the release has been handled
  settle();
  EXPECT_EQ(disk().substr(0, reordered.size()), reordered);
  EXPECT_EQ(writes, 1);
  // The artboard shows the written text and its overlay has the new tree.
  EXPECT_EQ(shown, disk());
  EXPECT_EQ(node("SizedBox", 0).width, 70);

  host->pressKey(quillon::keys::escape);  // focus is on the overlay since the pan
  chord(quillon::keys::controlLeft, quillon::keys::letter('z'));
  EXPECT_EQ(disk(), kOverlayDoc);
  chord(quillon::keys::controlLeft, quillon::keys::letter('z'), true);
  EXPECT_EQ(disk().substr(0, reordered.size()), reordered);
  chord(quillon::keys::metaLeft, quillon::keys::letter('z'));
  EXPECT_EQ(disk(), kOverlayDoc);
}

TEST_F(OverlayBoard, AShortPanAndADropInPlaceChangeNothing) {
  const InspectorTreeNode& second = node("SizedBox", 1);
  const double x = *second.left + 10;
  const double y = *second.top + 10;
  // Out past the slop and back onto the box: the drop keeps it where it is.
  drag({x, y}, {{x, y + 40}, {x, y + 2}});
  settle();
  EXPECT_EQ(disk(), kOverlayDoc);
  EXPECT_EQ(writes, 0);
  EXPECT_GE(cancels, 1);
  EXPECT_TRUE(controller.history().undoRecords().empty());
}

TEST_F(OverlayBoard, AltDragCopiesIntoAnotherColumn) {
  const InspectorTreeNode& source = node("SizedBox", 0);
  const InspectorTreeNode& target = node("SizedBox", 3);  // the only box of the second Column
  const double x = *source.left + 10;
  hold(quillon::keys::altLeft, true);
  drag({x, *source.top + 5}, {{x, *source.top + 45}, {x, *target.top + 15}});
  hold(quillon::keys::altLeft, false);
  settle();
  const std::string copied =
      "  Column crossAxisAlignment: start\n"
      "    SizedBox width: 80 height: 20\n"
      "    SizedBox width: 70 height: 20\n"
      "    SizedBox width: 60 height: 20\n"
      "  Column crossAxisAlignment: start\n"
      "    SizedBox width: 50 height: 20\n"
      "    SizedBox width: 80 height: 20\n";
  EXPECT_NE(disk().find(copied), std::string::npos) << disk();
}

TEST_F(OverlayBoard, DragWithoutAltMovesIntoAnotherColumn) {
  const InspectorTreeNode& source = node("SizedBox", 0);
  const InspectorTreeNode& target = node("SizedBox", 3);
  const double x = *source.left + 10;
  drag({x, *source.top + 5}, {{x, *source.top + 45}, {x, *target.top + 15}});
  settle();
  const std::string moved =
      "  Column crossAxisAlignment: start\n"
      "    SizedBox width: 70 height: 20\n"
      "    SizedBox width: 60 height: 20\n"
      "  Column crossAxisAlignment: start\n"
      "    SizedBox width: 50 height: 20\n"
      "    SizedBox width: 80 height: 20\n";
  EXPECT_NE(disk().find(moved), std::string::npos) << disk();
}

TEST_F(OverlayBoard, TheDroppedElementIsSelectedAtItsNewPlace) {
  struct Case {
    const char* what;
    int target;  // the SizedBox over which the first box is dropped
    double below;
    double width;  // the selected box's width after the drop: the dragged one's
  };
  // Within its Column below the second box, and into the next Column below its box; the
  // second Column's line moves up as the dragged line leaves the text above it.
  for (const Case& c : {Case{"reorder", 1, 19, 80}, Case{"into the next column", 3, 15, 80}}) {
    SCOPED_TRACE(c.what);
    base::writeFileAtomically(path, kOverlayDoc);
    showText(kOverlayDoc);
    settle();
    click(centre("Text"));
    const InspectorTreeNode& source = node("SizedBox", 0);
    const InspectorTreeNode& target = node("SizedBox", c.target);
    const double x = *source.left + 10;
    drag({x, *source.top + 5}, {{x, *source.top + 25}, {x, *target.top + c.below}, {x, *target.top + c.below + 2}});
    settle();
    ASSERT_NE(disk(), kOverlayDoc);
    ASSERT_TRUE(selection.selectedId());
    const InspectorTreeNode* selected = overlayNodeById(nodes, *selection.selectedId());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->name, "SizedBox");
    EXPECT_EQ(selected->width, c.width);
  }
}

TEST_F(OverlayBoard, PaddingHandleDraggedTenPixelsDownAddsTenOnTop) {
  const quillon::Offset text = centre("Text");
  click(text);
  click(text);
  ASSERT_EQ(overlayNodeById(nodes, *selection.selectedId())->name, "Padding");
  const InspectorTreeNode& padding = node("Padding");
  const quillon::Offset handle{*padding.left + padding.width / 2, *padding.top};
  // Down past the slop and back up: 10 pixels of travel in all.
  drag(handle, {{handle.dx, handle.dy + 40}, {handle.dx, handle.dy + 10}});
  settle();
  EXPECT_NE(disk().find("    #padding only left:8 top:18 right:8 bottom:8\n"), std::string::npos) << disk();
}

TEST_F(OverlayBoard, StackChildMovesInContentUnits) {
  // The big box of the Stack, clear of the small one drawn over its corner.
  const quillon::Offset start = centre("SizedBox", 4);
  drag(start, {{start.dx + 30, start.dy + 30}, {start.dx + 25, start.dy + 12}});
  ASSERT_FALSE(previews.empty());
  settle();
  EXPECT_NE(disk().find("    Positioned left:25 top:12\n      SizedBox width: 120 height: 40\n"), std::string::npos)
      << disk();
}

TEST_F(OverlayBoard, DeleteAndControlDButNotMetaD) {
  click(centre("SizedBox", 1));
  chord(quillon::keys::metaLeft, quillon::keys::letter('d'));
  EXPECT_EQ(disk(), kOverlayDoc);
  EXPECT_TRUE(selection.selectedId());
  chord(quillon::keys::controlLeft, quillon::keys::letter('d'));
  EXPECT_NE(disk().find("    SizedBox width: 70 height: 20\n    SizedBox width: 70 height: 20\n"), std::string::npos);
  EXPECT_EQ(selection.selectedId(), std::nullopt);  // duplicating deselects

  click(centre("SizedBox", 0));
  host->pressKey(quillon::keys::deleteKey);
  settle();
  EXPECT_EQ(disk().find("SizedBox width: 80"), std::string::npos);
  EXPECT_EQ(selection.selectedId(), std::nullopt);
  EXPECT_EQ(controller.history().undoRecords().size(), 2u);
}

TEST_F(OverlayBoard, UndoAfterTheFileChangedElsewhereWritesNothing) {
  click(centre("SizedBox", 0));
  host->pressKey(quillon::keys::deleteKey);
  settle();
  ASSERT_EQ(writes, 1);
  const std::string typed = disk() + "// typed in the code editor\n";
  base::writeFileAtomically(path, typed);
  click(blank());
  chord(quillon::keys::controlLeft, quillon::keys::letter('z'));
  EXPECT_EQ(disk(), typed);
  EXPECT_EQ(writes, 1);
}

TEST_F(OverlayBoard, DeleteRightAfterACommittedDragKeepsBothEdits) {
  click(centre("Text"));
  const InspectorTreeNode& first = node("SizedBox", 0);
  const InspectorTreeNode& column = node("Column", 1);
  const double x = *first.left + 10;
  drag({x, *column.top + 10}, {{x, *column.top + 30}, {x, *column.top + 50}, {x, *column.top + 58}});
  // The drag's write is still on its way when Delete comes.
  host->pressKey(quillon::keys::deleteKey);
  settle();
  const std::string reordered =
      "    SizedBox width: 70 height: 20\n"
      "    SizedBox width: 60 height: 20\n"
      "    SizedBox width: 80 height: 20\n";
  EXPECT_NE(disk().find(reordered), std::string::npos) << disk();
  EXPECT_EQ(disk().find("Text"), std::string::npos) << disk();
  EXPECT_EQ(controller.history().undoRecords().size(), 2u);
}

TEST_F(OverlayBoard, SelectionIsSharedWithThePanels) {
  click(centre("SizedBox", 2));
  const std::string id = *selection.selectedId();
  ASSERT_FALSE(selection.nodes().empty());
  // Another artboard takes the selection: this overlay lets go of its own.
  selection.publish(std::string("other"), {}, std::string("e1"));
  settle();
  host->pressKey(quillon::keys::deleteKey);
  settle();
  EXPECT_EQ(writes, 0);

  selection.requestSelect(std::string("home"), id);
  settle();
  EXPECT_EQ(selection.selectedId(), id);
  EXPECT_EQ(selection.artboardId(), std::optional<std::string>("home"));
  selection.requestSelect(std::string("elsewhere"), std::string("e1"));
  settle();
  EXPECT_EQ(selection.selectedId(), id);
  selection.requestSelect(std::string("home"), std::string("no-such-id"));
  settle();
  EXPECT_EQ(selection.selectedId(), std::nullopt);
}

TEST_F(OverlayBoard, SelectionFollowsItsLineIntoANewTree) {
  click(centre("SizedBox", 4));  // the Stack's big box
  const std::string before = *selection.selectedId();
  // Two lines of two elements become one element and a comment: every later id moves, no line.
  std::string text = kOverlayDoc;
  const std::string second = "  Column crossAxisAlignment: start\n    SizedBox width: 50 height: 20\n";
  text.replace(text.find(second), second.size(), "  SizedBox width: 50 height: 20\n  // was a column\n");
  showText(text);
  settle();
  ASSERT_TRUE(selection.selectedId());
  EXPECT_NE(*selection.selectedId(), before);
  EXPECT_EQ(overlayNodeById(nodes, *selection.selectedId())->width, 120);
  // A tree without that line lets the selection go.
  showText(text.substr(0, text.find("    SizedBox width: 120")));
  settle();
  EXPECT_EQ(selection.selectedId(), std::nullopt);
}

TEST_F(OverlayBoard, TextToolbarOpensAnInlineEditorThatCommitsOnAPressOutside) {
  click(centre("Text"));
  const InspectorTreeNode& text = node("Text");
  // The toolbar's one button, 6 pixels above the text or at the top edge.
  const quillon::Offset bar = overlayToolbarOrigin(
      quillon::Rect::fromLTWH(*text.left, *text.top, text.width, text.height), {node("Column").width, 320});
  const quillon::Offset button{bar.dx + 4 + 15, bar.dy + 17};
  click(button);
  chord(quillon::keys::controlLeft, quillon::keys::letter('a'));
  host->typeText("Hi");
  settle();
  EXPECT_EQ(disk(), kOverlayDoc);
  click(blank());
  EXPECT_NE(disk().find("    Text \"Hi\"\n"), std::string::npos) << disk();

  // Escape only closes the editor: nothing is written and the selection stays.
  click(centre("Text"));
  const std::optional<std::string> selected = selection.selectedId();
  click(button);
  host->typeText("X");
  host->pressKey(quillon::keys::escape);
  settle();
  EXPECT_EQ(selection.selectedId(), selected);
  click(blank());
  EXPECT_NE(disk().find("    Text \"Hi\"\n"), std::string::npos) << disk();
  EXPECT_EQ(controller.history().undoRecords().size(), 1u);
}

// The inline editor's field: Return commits a one-line text and writes no line break into it; a
// text that already holds a line break takes Return as a new line.
TEST(OverlayInlineEditor, ReturnCommitsAOneLineTextAndBreaksAMultiLineOne) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  struct Case {
    std::string text;
    int commits;
    std::string after;
  };
  for (const Case& c : {Case{"Hello", 1, "Hello!"}, Case{"One\nTwo", 0, "One\nTwo!\n"}}) {
    SCOPED_TRACE(c.text);
    quillon::HeadlessHost host({400, 200});
    OverlayTextEdit edit(InspectorNodeSource{}, quillon::Rect::fromLTWH(0, 0, 200, 40), c.text, std::nullopt);
    edit.controller->setSelection(quillon::TextSelection::collapsed(static_cast<int>(c.text.size())));
    int commits = 0;
    host.render(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<quillon::Align>(
            quillon::Alignment::topLeft(),
            quillon::makeView<quillon::SizedBox>(
                200.0, 120.0, overlayTextEditorView(project::TovikColors::dark, edit, [&commits] { ++commits; })))));
    for (int frame = 0; frame < 3; ++frame) {
      loop.runUntilIdle();
      host.pump();
    }
    host.typeText("!");
    host.pressKey(quillon::keys::enter);
    loop.runUntilIdle();
    host.pump();
    EXPECT_EQ(commits, c.commits);
    EXPECT_EQ(edit.controller->text(), c.after);
  }
}

}  // namespace edit_canvas_overlay_test
}  // namespace tovik::editor
