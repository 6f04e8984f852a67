/*
 * Checks that the incrementally kept list of undeleted records equals a plain filter of the whole
 * collection. The first two tests drive TovikLiveRecords by hand: rebuild once, then change the
 * vector, report the change through placed and read list. The fixture tests make the same
 * comparison through a controller on an in-memory store, draining the event loop after a write
 * before cached and cachedLive are compared. In both cases refiltered is the reference, and
 * records are compared by id and order, not by pointer.
 */
#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "render/components/records/tovik_live_records.h"
#include "render/components/records/tovik_records_controller.h"
#include "render/tests/records_test_support.h"

namespace tovik::render {
namespace records_live_view_test {

using language::TovikMap;
using language::TovikMapPtr;
using language::TovikValue;

// A none deletedAt marks a live record and the number 1 a deleted one. refiltered asks only
// whether the value is none, so the 1 itself carries no meaning.
TovikMapPtr record(const std::string& id, bool deleted) {
  auto map = std::make_shared<TovikMap>();
  map->set("id", id);
  map->set("deletedAt", deleted ? TovikValue(1) : TovikValue());
  return map;
}

std::vector<std::string> idsOf(const std::vector<TovikMapPtr>& records) {
  std::vector<std::string> ids;
  for (const TovikMapPtr& each : records) ids.push_back(each->get(TovikValue("id")).asText());
  return ids;
}

std::vector<std::string> refiltered(const std::vector<TovikMapPtr>& records) {
  std::vector<TovikMapPtr> live;
  for (const TovikMapPtr& each : records) {
    if (each->get(TovikValue("deletedAt")).isNone()) live.push_back(each);
  }
  return idsOf(live);
}

// Each change puts one record at a position (the end appends); the kept view must equal a fresh
// filter of the whole collection after every change.
TEST(TovikLiveRecords, EachPlacementMatchesAFullRefilter) {
  struct Change {
    std::size_t position;
    bool deleted;
  };
  // A position equal to the current size appends, a smaller one replaces. The first row appends 0
  // to 3 and then replaces position 1, so the live ids go from r0.0, r2.2, r3.3 to r0.0, r1.4,
  // r2.2, r3.3, an insertion in the middle. The last row ends by replacing live with live and
  // deleted with deleted.
  const std::vector<Change> changes = {
      {0, false}, {1, true},  {2, false}, {3, false}, {1, false},  // appends, then the deleted one comes back
      {0, true},  {3, true},  {2, true},  {1, true},               // every record deleted, front and back first
      {2, false}, {4, false}, {5, true},  {0, false}, {4, true},   // middle and end, an append among them
      {3, false}, {3, false}, {5, true},
  };
  std::vector<TovikMapPtr> records;
  TovikLiveRecords live;
  live.rebuild(records);
  for (std::size_t step = 0; step < changes.size(); ++step) {
    const Change& change = changes[step];
    // The step number is part of the id, so a stale record left at the same position shows up as a
    // different id.
    TovikMapPtr made = record("r" + std::to_string(change.position) + "." + std::to_string(step), change.deleted);
    if (change.position == records.size()) records.push_back(made);
    else records[change.position] = made;
    live.placed(change.position, made);
    EXPECT_EQ(idsOf(*live.list(records)), refiltered(records)) << "after change " << step;
  }
  // A view built once from the final records must agree with the one that went through all
  // seventeen changes.
  TovikLiveRecords fresh;
  fresh.rebuild(records);
  EXPECT_EQ(idsOf(*fresh.list(records)), idsOf(*live.list(records)));
}

TEST(TovikLiveRecords, AReaderSharesOneFrozenListUntilTheNextChange) {
  std::vector<TovikMapPtr> records = {record("a", false), record("b", true)};
  TovikLiveRecords live;
  live.rebuild(records);
  const auto first = live.list(records);
  // Compares the pointers, not the contents: two reads with no change between them get the same
  // list object.
  EXPECT_EQ(first, live.list(records));
  records[1] = record("b", false);
  live.placed(1, records[1]);
  EXPECT_EQ(idsOf(*first), std::vector<std::string>{"a"}) << "a list handed out is never changed";
  EXPECT_EQ(idsOf(*live.list(records)), (std::vector<std::string>{"a", "b"}));
}

class RecordsLiveViewTest : public ::testing::Test {
 protected:
  void SetUp() override { controller = TovikRecordsController::create(store); }
  // Pending work runs while the controller is still usable; only then is it disposed.
  void TearDown() override {
    loop.runUntilIdle();
    controller->dispose();
  }
  void settle() { loop.runUntilIdle(); }
  void expectLiveIsARefilter(const std::string& after) {
    // A failed assert leaves only this helper, before the null pointer would be dereferenced, and
    // the calling test goes on with its next step.
    ASSERT_TRUE(controller->cached("notes")) << after;
    EXPECT_EQ(idsOf(*controller->cachedLive("notes")), refiltered(*controller->cached("notes"))) << after;
  }
  TovikMapPtr withId(const std::string& id) {
    auto map = std::make_shared<TovikMap>();
    map->set("id", id);
    return map;
  }

  // Declared first, so it is destroyed last and outlives the store and the controller.
  base::EventLoop loop;
  std::shared_ptr<testing::FakeRecordStore> store = std::make_shared<testing::FakeRecordStore>();
  std::shared_ptr<TovikRecordsController> controller;
};

// The controller's writes, bulk ones included, against a fresh filter of what it shows.
TEST_F(RecordsLiveViewTest, EveryWriteLeavesTheLiveRecordsAFilterOfTheShownOnes) {
  // Written straight into the store's map, past put, so the controller first meets these records
  // in load.
  store->records["notes"] = {record("seed-live", false), record("seed-gone", true)};
  base::waitFor(controller->load("notes"));
  expectLiveIsARefilter("load");
  // The steps work on one collection and build on each other, so their order matters: b is removed
  // before it is added again, and seed-gone comes back through an update that sets deletedAt to
  // none.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"add", [&] { (void)controller->add("notes", withId("a")); }},
      {"add b", [&] { (void)controller->add("notes", withId("b")); }},
      {"add c", [&] { (void)controller->add("notes", withId("c")); }},
      {"remove b", [&] { (void)controller->remove("notes", "b"); }},
      {"update a", [&] {
         auto title = std::make_shared<TovikMap>();
         title->set("title", "x");
         (void)controller->update("notes", "a", title);
       }},
      {"bring back seed-gone", [&] {
         auto back = std::make_shared<TovikMap>();
         back->set("deletedAt", TovikValue());
         (void)controller->update("notes", "seed-gone", back);
       }},
      {"add over b", [&] { (void)controller->add("notes", withId("b")); }},
      {"purge a", [&] { (void)controller->purge("notes", "a"); }},
      {"removeWhere c", [&] {
         (void)controller->removeWhere("notes", [](const TovikMapPtr& r) { return r->get(TovikValue("id")) == TovikValue("c"); });
       }},
      {"add d", [&] { (void)controller->add("notes", withId("d")); }},
      {"clear", [&] { (void)controller->clear("notes"); }},
      {"add e", [&] { (void)controller->add("notes", withId("e")); }},
  };
  for (const auto& [name, step] : steps) {
    // The futures of the writes are dropped, so settling is what gives their remaining work time
    // to finish before the comparison.
    step();
    settle();
    expectLiveIsARefilter(name);
  }
  EXPECT_EQ(idsOf(*controller->cachedLive("notes")), std::vector<std::string>{"e"});
}

// A null pointer, not an empty list, stands for a collection that was never loaded.
TEST_F(RecordsLiveViewTest, NoneBeforeTheCollectionIsLoaded) { EXPECT_EQ(controller->cachedLive("notes"), nullptr); }

}  // namespace records_live_view_test
}  // namespace tovik::render
