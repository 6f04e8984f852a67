/*
 * Drives the inspector's bus without a guest: tests push nodes and sizes in directly and put
 * lambdas in place of the hooks that load and clear saved data. Loads and clears finish through
 * the event loop, so the tests start a call, run the loop, settle the promise, run the loop again
 * and then look at the rows. A promise that is left open holds a load at a known point, where a
 * test can start a second one, change the hooks or destroy the bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/preview/bus/guest_preview_bus.h"

namespace tovik::editor {
namespace inspect_bus_test {

InspectorTreeNode busNode(const std::string& id) {
  InspectorTreeNode node;
  node.id = id;
  node.name = "Box";
  node.width = 10;
  node.height = 20;
  return node;
}

TEST(GuestInspectorBus, SetDataKeepsTheSizeOnNone) {
  GuestInspectorBus bus;
  int heard = 0;
  auto handle = bus.addListener([&] { ++heard; });
  bus.setData({busNode("a")}, {}, quillon::Size{100, 50});
  // No size means "nothing new about the size", so with equal nodes this call changes nothing and
  // listeners stay quiet.
  bus.setData({busNode("a")}, {}, std::nullopt);
  EXPECT_EQ(heard, 1);
  bus.setData({busNode("a")}, {}, quillon::Size{200, 50});
  EXPECT_EQ(heard, 2);
  // The new node is the third notification, while the root keeps 200 by 50 from the call before.
  // Selecting "b" is the fourth, and selecting it again adds none.
  bus.setData({busNode("b")}, {}, std::nullopt);
  EXPECT_EQ(bus.rootSize(), (quillon::Size{200, 50}));
  bus.setSelectedId(std::string("b"));
  bus.setSelectedId(std::string("b"));
  EXPECT_EQ(heard, 4);
}

TEST(GuestInspectorBus, OneLoadAtATimeAndFailuresReachTheCaller) {
  base::EventLoop loop;
  GuestInspectorBus bus;
  int loads = 0;
  base::Promise<std::optional<GuestInspectorBus::SavedData>> pending;
  bus.dataLoader = [&] {
    ++loads;
    return pending.future();
  };
  auto first = bus.refreshData();
  // While the first load waits for its promise, a second request completes without calling the
  // loader, so its caller must not take completion to mean that fresh rows are there.
  auto second = bus.refreshData();
  loop.runUntilIdle();
  EXPECT_TRUE(second.isReady());
  EXPECT_TRUE(bus.loading());
  pending.setValue(std::nullopt);
  loop.runUntilIdle();
  EXPECT_TRUE(first.isReady());
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(bus.loaded()) << "a none result loads nothing";

  bus.dataLoader = [] {
    return base::makeReadyFuture(std::optional<GuestInspectorBus::SavedData>(
        GuestInspectorBus::SavedData{{{"todos", 3}}, {{"k", "v"}}}));
  };
  std::vector<std::string> cleared;
  bus.collectionClearer = [&](const std::string& name) {
    cleared.push_back(name);
    return base::makeReadyFuture();
  };
  // A clear calls the clearer and then loads again: the bus becomes loaded, and the count 3 comes
  // from the loader's answer.
  auto clearing = bus.clearCollection("todos");
  loop.runUntilIdle();
  clearing.get();
  EXPECT_EQ(cleared, std::vector<std::string>{"todos"});
  EXPECT_TRUE(bus.loaded());
  EXPECT_EQ(bus.collections().front().count, 3);

  // The return type has to be written out: a body that only throws would make the lambda return
  // void, which doesn't fit the hook.
  bus.dataLoader = []() -> base::Future<std::optional<GuestInspectorBus::SavedData>> {
    throw std::runtime_error("guest gone");
  };
  auto failing = bus.refreshData();
  loop.runUntilIdle();
  EXPECT_THROW(failing.get(), std::runtime_error);
  // A failed load must still lower the loading flag, and the rows of the last good load stay.
  EXPECT_FALSE(bus.loading());
  EXPECT_EQ(bus.storage().front().key, "k");
}

// A load or clear that resumes after the hooks changed (another project's preview bound them) or
// after the bus went (the studio it belonged to closed) writes nothing into the rows.
TEST(GuestInspectorBus, ALoadResumingAfterItsPreviewWentWritesNothing) {
  base::EventLoop loop;
  const GuestInspectorBus::SavedData oldRows{{{"old", 1}}, {{"old", "1"}}};
  base::Promise<std::optional<GuestInspectorBus::SavedData>> pending;
  auto bus = std::make_unique<GuestInspectorBus>();
  bus->dataLoader = [&] { return pending.future(); };
  auto load = bus->refreshData();
  loop.runUntilIdle();
  // The load is now waiting on hooks that no longer count. Its answer is dropped, yet its future
  // still completes and the loading flag is down.
  bus->hooksChanged();
  pending.setValue(oldRows);
  loop.runUntilIdle();
  load.get();
  EXPECT_FALSE(bus->loaded()) << "the rows of the preview that went are not this one's";
  EXPECT_TRUE(bus->collections().empty());
  EXPECT_FALSE(bus->loading());

  base::Promise<void> clearing;
  int reloads = 0;
  bus->collectionClearer = [&](const std::string&) { return clearing.future(); };
  bus->dataLoader = [&] {
    ++reloads;
    return base::makeReadyFuture(std::optional<GuestInspectorBus::SavedData>(oldRows));
  };
  auto clear = bus->clearCollection("old");
  loop.runUntilIdle();
  bus->hooksChanged();
  clearing.setValue();
  loop.runUntilIdle();
  clear.get();
  EXPECT_EQ(reloads, 0) << "the data reloaded after a clear is the cleared preview's";

  base::Promise<std::optional<GuestInspectorBus::SavedData>> late;
  bus->dataLoader = [&] { return late.future(); };
  auto orphan = bus->refreshData();
  loop.runUntilIdle();
  // The load outlives its bus here, so when it resumes it must notice that the bus is gone before
  // it touches a member.
  bus.reset();
  late.setValue(oldRows);
  loop.runUntilIdle();
  EXPECT_NO_THROW(orphan.get());
}

TEST(InspectorRecords, SourcesFromMapsAndRects) {
  // Without a column there is no source at all, while the end position is optional. A fractional
  // line is cut, not rounded: 2.9 gives 2.
  EXPECT_EQ(inspectorNodeSourceFromMap(base::parseJson(R"({"file":"a","line":2})")), std::nullopt);
  auto source = inspectorNodeSourceFromMap(base::parseJson(R"({"file":"a","line":2.9,"column":4,"endLine":5})"));
  ASSERT_TRUE(source);
  EXPECT_EQ(source->line, 2);
  EXPECT_EQ(source->endLine, 5);
  EXPECT_EQ(source->endColumn, std::nullopt);
  InspectorTreeNode node = busNode("a");
  node.left = 1;
  // A rectangle needs both left and top; the size alone, or one edge, gives none.
  EXPECT_EQ(inspectorNodeRect(node), std::nullopt);
  node.top = 2;
  EXPECT_EQ(inspectorNodeRect(node), quillon::Rect::fromLTWH(1, 2, 10, 20));
}

}  // namespace inspect_bus_test
}  // namespace tovik::editor
