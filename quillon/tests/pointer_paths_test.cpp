#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/embedding/headless_host.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

// A press keeps the path it hit until its release; the tree can drop a target in between (a cover
// taken away by the press itself), and the release must not reach it.
TEST(PointerPaths, TargetsDroppedWhileThePointerIsDownHearNothingMore) {
  HeadlessHost host({200, 200});
  std::vector<std::string> log;
  auto listener = std::make_shared<Listener>(makeView<ColoredBox>(colors::black));
  listener->behavior = HitTestBehavior::opaque;
  listener->onPointerDown = [&log](const PointerEvent&) { log.push_back("down"); };
  listener->onPointerUp = [&log](const PointerEvent&) { log.push_back("up"); };
  host.render(listener);
  host.sendPointer(PointerChange::down, {100, 100});
  host.render(makeView<ColoredBox>(colors::white));
  host.sendPointer(PointerChange::move, {110, 100});
  host.sendPointer(PointerChange::up, {110, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"down"}));

  // A new press finds what the tree holds now.
  host.render(listener);
  host.tap({100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"down", "down", "up"}));
}

}  // namespace
}  // namespace quillon
