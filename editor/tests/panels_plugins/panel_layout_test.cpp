/*
 * Checks how a PanelEntry is turned into a pane entry, and how dragging a divider raises the flag
 * behind panelResizeDragNotifier. The drag runs on a fake clock, so the delay before the flag
 * falls passes without real waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/panels_plugins/panel_busy_flags.h"
#include "editor/panels_plugins/panel_entry.h"
#include "editor/panels_plugins/panel_layout.h"
#include "language/elements/tovik_element_arena.h"
#include "language/elements/tovik_object_element.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/binding.h"
#include "quillon/views/paint_views.h"

namespace tovik::editor {
namespace panel_layout_test {

using namespace std::chrono_literals;

TEST(PanelEntries, SizesFallBackFromPixelsToSharesAndContentIsNotCompared) {
  const PanelEntry bare{.id = "a"};
  EXPECT_EQ(bare.toPaneEntry().size, quillon::PaneSize::fraction(1));
  EXPECT_FALSE(bare.toPaneEntry().minSize);
  // Pixels win where both units are given: 120 beats the share of 3, and the minimum of 80 beats
  // 0.1. The maximum has no pixel value, so its share of 0.5 is used.
  const PanelEntry sized{.id = "b", .pixel = 120, .minPixel = 80, .fraction = 3, .minFraction = 0.1, .maxFraction = 0.5};
  EXPECT_EQ(sized.toPaneEntry().size, quillon::PaneSize::pixels(120));
  EXPECT_EQ(sized.toPaneEntry().minSize, quillon::PaneSize::pixels(80));
  EXPECT_EQ(sized.toPaneEntry().maxSize, quillon::PaneSize::fraction(0.5));
  PanelEntry withContent = bare;
  // Two entries that differ only in content are equal, while a change of `visible` makes them
  // differ.
  withContent.content = language::makeTovikElement<language::TovikObjectElement>(nullptr);
  EXPECT_EQ(withContent, bare);
  PanelEntry hidden = bare;
  hidden.visible = false;
  EXPECT_NE(hidden, bare);
}

TEST(PanelLayoutView, ADividerDragRaisesTheResizeFlagUntilItRests) {
  base::FakeClock clock;
  // The loop takes its time from the fake clock and the binding takes this loop, so advancing the
  // clock fires the timer behind the flag.
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{600, 200}};
  std::vector<PanelEntry> entries = {{.id = "left", .pixel = 200}, {.id = "right"}};
  host.render(std::make_shared<PanelLayout>(quillon::Axis::horizontal, entries, [](const PanelEntry&) {
    return quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF202020));
  }));
  EXPECT_FALSE(panelResizeDragNotifier().value());
  // The left panel is 200 pixels wide, so a press at x 204 lands on the divider just beyond it.
  host.sendPointer(quillon::PointerChange::down, {204, 100});
  host.sendPointer(quillon::PointerChange::move, {240, 100});
  EXPECT_TRUE(panelResizeDragNotifier().value());
  host.sendPointer(quillon::PointerChange::up, {240, 100});
  // The flag outlasts the release: it is still up after 90 ms and down after 110 ms, so the delay
  // must lie between the two.
  clock.advance(90ms);
  EXPECT_TRUE(panelResizeDragNotifier().value());
  clock.advance(20ms);
  EXPECT_FALSE(panelResizeDragNotifier().value());
}

}  // namespace panel_layout_test
}  // namespace tovik::editor
