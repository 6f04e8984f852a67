/*
 * Tests the completion popup by mounting it in a headless host and inspecting the render tree for
 * scroll position and texts. CompletionListHost replaces the overlay on each show() while keeping
 * the host, so the scroll offset carries over from one selection to the next as it does while a
 * user presses the arrow keys. The scrolling rule is also checked alone, through the static
 * offsetShowingRow. The expected numbers rest on rows 24 pixels high in a viewport of at most 200.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "editor/widgets/code_editor/affordances/autocomplete_overlay.h"
#include "editor/widgets/code_editor/affordances/completion_kind_icon.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/rendering/sliver.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace completion_list_overlay_test {

using analysis::CompletionItem;
using analysis::CompletionKind;

// Each call makes a new shared vector, so two calls with the same count give separate lists with
// equal labels. Only the first item has a detail, which lets a test look for that text once.
AutocompleteOverlay::Items proposals(int count) {
  auto items = std::make_shared<std::vector<CompletionItem>>();
  for (int i = 0; i < count; ++i) {
    CompletionItem item;
    item.label = "item" + std::to_string(i);
    item.kind = CompletionKind::paramName;
    if (i == 0) item.detail = "Text";
    items->push_back(item);
  }
  return items;
}

// Walks the tree depth first and adds a parent before its children, so the front of the result is
// the outermost match on the first branch.
template <class T>
void collectCompletionRender(quillon::RenderObject& root, std::vector<T*>& into) {
  if (auto* found = dynamic_cast<T*>(&root)) into.push_back(found);
  root.visitChildren([&](quillon::RenderObject& child) { collectCompletionRender<T>(child, into); });
}

struct CompletionListHost {
  base::EventLoop loop;
  quillon::HeadlessHost host{{600, 400}};
  std::vector<std::string> accepted;

  void show(AutocompleteOverlay::Items items, int selected) {
    auto overlay = std::make_shared<AutocompleteOverlay>(std::move(items), selected, [this](const CompletionItem& item) {
      accepted.push_back(item.label);
    });
    // Aligning to the top left puts row n at y = 24n in host coordinates, which the tap test
    // relies on.
    host.setRootView(quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), overlay));
    host.pump();
    host.pump();  // the jumps run after the frame that showed the change
  }

  double scrollOffset() {
    std::vector<quillon::RenderViewport*> viewports;
    collectCompletionRender(*host.binding().renderView(host.viewId()), viewports);
    // An offset of -1 means there is no viewport at all, which tells an absent list from one
    // scrolled to the top.
    return viewports.empty() ? -1 : viewports.front()->offset().pixels();
  }

  std::vector<std::string> texts() {
    std::vector<quillon::RenderParagraph*> paragraphs;
    collectCompletionRender(*host.binding().renderView(host.viewId()), paragraphs);
    std::vector<std::string> out;
    for (auto* paragraph : paragraphs) out.push_back(paragraph->text().toPlainText());
    return out;
  }
};

TEST(CompletionKindIcon, EachKindHasItsOwnColourAndGlyphByPosition) {
  const std::vector<std::pair<CompletionKind, std::uint32_t>> table{
      {CompletionKind::elementName, 0xFF569CD6}, {CompletionKind::paramName, 0xFF9CDCFE},
      {CompletionKind::paramValue, 0xFFCE9178},  {CompletionKind::macroName, 0xFFC586C0},
      {CompletionKind::variableName, 0xFF4EC9B0}, {CompletionKind::functionName, 0xFFDCDCAA},
      {CompletionKind::importPath, 0xFF858585}};
  std::vector<std::string> glyphs;
  for (const auto& [kind, color] : table) {
    EXPECT_EQ(completionKindGlyph(kind).color, color) << analysis::completionKindName(kind);
    glyphs.push_back(completionKindGlyph(kind).glyph);
  }
  // std::unique drops only neighbouring duplicates, so the glyphs are sorted first; getting end()
  // back then proves that no two kinds share a glyph.
  std::sort(glyphs.begin(), glyphs.end());
  EXPECT_EQ(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
}

TEST(CompletionListKeepInView, JumpsOnlyWhenTheRowLeavesTheViewport) {
  struct Case {
    int index;
    double offset;
    std::optional<double> expected;
  };
  // A 200-pixel viewport over 20 rows of 24 pixels: the extent runs from 0 to 280.
  const std::vector<Case> cases{
      {0, 0, std::nullopt},  {7, 0, std::nullopt}, {8, 0, 16.0},   {9, 16, 40.0},
      {3, 40, std::nullopt}, {1, 40, 24.0},        {19, 0, 280.0}, {0, 280, 0.0},
  };
  // A row below the view is brought to its bottom edge, one above to its top edge. Row 8 spans 192
  // to 216, so from offset 0 it needs 216 - 200 = 16. Row 1 starts at 24, above an offset of 40,
  // so the result is 24. Row 3 at offset 40 spans 72 to 96, already inside 40 to 240, and gives no
  // jump.
  for (const Case& c : cases) {
    EXPECT_EQ(AutocompleteOverlay::offsetShowingRow(c.index, c.offset, 200, 0, 280), c.expected)
        << "row " << c.index << " at offset " << c.offset;
  }
  // Row 19 would need 480 - 200 = 280, but the result is held to the largest allowed offset, here
  // 100.
  EXPECT_EQ(AutocompleteOverlay::offsetShowingRow(19, 0, 200, 0, 100), 100.0);
}

TEST(CompletionListOverlay, MovingDownScrollsJustEnoughAndWrapsBackToTheTop) {
  CompletionListHost list;
  // One list is shared by the calls below, so that only the selection changes between them.
  const auto items = proposals(20);
  list.show(items, 0);
  EXPECT_DOUBLE_EQ(list.scrollOffset(), 0);
  // Row 7 ends at 8 * 24 = 192, still within 200 pixels, so the first eight rows need no
  // scrolling.
  for (int index = 1; index <= 7; ++index) {
    list.show(items, index);
    EXPECT_DOUBLE_EQ(list.scrollOffset(), 0) << index;
  }
  list.show(items, 8);
  EXPECT_DOUBLE_EQ(list.scrollOffset(), 8 * 24 + 24 - 200);
  list.show(items, 9);
  EXPECT_DOUBLE_EQ(list.scrollOffset(), 9 * 24 + 24 - 200);
  list.show(items, 0);  // wrapped past the end
  EXPECT_DOUBLE_EQ(list.scrollOffset(), 0);
  list.show(items, 19);  // wrapped up from the first row
  EXPECT_DOUBLE_EQ(list.scrollOffset(), 19 * 24 + 24 - 200);
}

TEST(CompletionListOverlay, ANewListStartsAtTheTopAndAStartingSelectionIsShown) {
  CompletionListHost list;
  // The overlay is mounted with row 12 already selected, so its first frames have to scroll to 312
  // - 200 = 112 without any change of selection.
  list.show(proposals(20), 12);
  EXPECT_DOUBLE_EQ(list.scrollOffset(), 12 * 24 + 24 - 200);
  list.show(proposals(20), 0);
  EXPECT_DOUBLE_EQ(list.scrollOffset(), 0);
  const std::vector<std::string> texts = list.texts();
  ASSERT_GE(texts.size(), 3u);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "item0"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Text"), texts.end());
}

TEST(CompletionListOverlay, ATapAcceptsTheRowAndNoProposalsTakeNoSpace) {
  CompletionListHost list;
  list.show(proposals(5), 0);
  // Row 2 covers 48 to 72, so y = 60 is its middle. Row 0 is the selected one, which shows that a
  // tap accepts the row under it and not the selection.
  list.host.tap({100, 24 * 2 + 12});
  list.host.pump();
  EXPECT_EQ(list.accepted, std::vector<std::string>{"item2"});
  // With an empty list the overlay builds neither paragraphs nor a viewport.
  list.show(proposals(0), 0);
  EXPECT_TRUE(list.texts().empty());
  EXPECT_DOUBLE_EQ(list.scrollOffset(), -1);
}

}  // namespace completion_list_overlay_test
}  // namespace tovik::editor
