#include <gtest/gtest.h>

#include "language/functions/builtin_functions.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/builders/widgets/data/tovik_records_builder.h"
#include "render/components/records/tovik_records_controller.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/records_test_support.h"
#include "render/tests/scoped_builders.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace records_element_test {

using language::TovikValue;

class RecordsElementTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    language::registerBuiltinExpressionFunctions();
    controller = TovikRecordsController::create(store);
    scopedBuilders_.add({std::make_shared<TovikRecordsBuilder>(controller)});
  }
  void TearDown() override {
    host.reset();
    loop.runUntilIdle();
    controller->dispose();
    HeadlessDocumentTest::TearDown();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> shown;
    for (const quillon::Text* text : views<quillon::Text>()) shown.push_back(text->data);
    return shown;
  }
  void settle() {
    loop.runUntilIdle();
    host->pump();
  }
  void seed(const std::string& id, bool deleted = false) {
    auto record = std::make_shared<language::TovikMap>();
    record->set("id", id);
    record->set("deletedAt", deleted ? TovikValue(1) : TovikValue());
    store->records["notes"].push_back(record);
  }

  std::shared_ptr<testing::FakeRecordStore> store = std::make_shared<testing::FakeRecordStore>();
  std::shared_ptr<TovikRecordsController> controller;
};

const char* kSlots =
    "Column @items: null @n: -1 @ok: null @err: \"x\"\n"
    "  Records collection: \"notes\" data: $items count: $n loaded: $ok error: $err\n"
    "    Text \"wait\" id: loading\n"
    "    Text \"done\" id: ready\n";

TEST_F(RecordsElementTest, ShowsLoadingThenReadyAndHidesSoftDeletedRecords) {
  seed("a");
  seed("b", true);
  store->holdLists = true;
  show(kSlots, {200, 100});
  EXPECT_EQ(texts(), std::vector<std::string>{"wait"});
  EXPECT_EQ(valueOf("ok"), TovikValue(false));
  EXPECT_EQ(valueOf("n"), TovikValue(0));
  EXPECT_TRUE(valueOf("err").isNone());
  store->releaseLists();
  settle();
  EXPECT_EQ(texts(), std::vector<std::string>{"done"});
  EXPECT_EQ(valueOf("n"), TovikValue(1)) << "the soft-deleted record is hidden";
  EXPECT_EQ(valueOf("ok"), TovikValue(true));
  EXPECT_EQ(valueOf("items").asList()->items.size(), 1u);
}

TEST_F(RecordsElementTest, IncludeDeletedAndACachedCollectionPublishBeforeTheFirstBuild) {
  seed("a");
  seed("b", true);
  base::waitFor(controller->load("notes"));
  show("Column @n: -1\n  Records collection: \"notes\" count: $n includeDeleted: true\n    Text \"wait\" id: loading\n"
       "    Text \"done\"\n",
       {200, 100});
  EXPECT_EQ(texts(), std::vector<std::string>{"done"}) << "the child without an id is the ready view";
  EXPECT_EQ(valueOf("n"), TovikValue(2));
}

TEST_F(RecordsElementTest, AFailedReadShowsTheErrorTextAndNothingWithoutAnErrorSlot) {
  store->failReads = true;
  show(kSlots, {200, 100});
  settle();
  EXPECT_TRUE(texts().empty()) << "no error child: a 0 by 0 box";
  EXPECT_EQ(valueOf("err"), TovikValue("Records: failed to read \"notes\""));
  EXPECT_EQ(valueOf("ok"), TovikValue(true));
}

TEST_F(RecordsElementTest, ChildrenWithoutIdsShowTheFirstInEveryStateAndNoCollectionShowsReady) {
  store->holdLists = true;
  show("Column\n  Records collection: \"notes\"\n    Text \"first\"\n    Text \"second\"\n", {200, 100});
  EXPECT_EQ(texts(), std::vector<std::string>{"first"});
  show("Column @n: 5\n  Records count: $n\n    Text \"wait\" id: loading\n    Text \"done\" id: ready\n", {200, 100});
  EXPECT_EQ(texts(), std::vector<std::string>{"done"});
  EXPECT_EQ(valueOf("n"), TovikValue(5)) << "nothing is published without a collection";
  store->releaseLists();
}

TEST_F(RecordsElementTest, TwoElementsFollowAnAddThroughTheAmbientApi) {
  show("Column @a: -1 @b: -1\n  Records collection: \"notes\" count: $a\n    Text \"x\"\n"
       "  Records collection: \"notes\" count: $b\n    Text \"y\"\n",
       {200, 100});
  settle();
  EXPECT_EQ(valueOf("a"), TovikValue(0));
  testing::evaluateInDocument("records.add(\"notes\", mapOf(\"title\", \"t\"))");
  settle();
  EXPECT_EQ(valueOf("a"), TovikValue(1));
  EXPECT_EQ(valueOf("b"), TovikValue(1));
}

TEST_F(RecordsElementTest, WritesInOneRunShowTheLiveRecordsInTheCollectionsOrder) {
  seed("a");
  seed("b", true);
  show("Column @items: null @n: -1\n  Records collection: \"notes\" data: $items count: $n\n    Text \"x\"\n",
       {200, 100});
  settle();
  auto withId = [](const std::string& id) {
    auto map = std::make_shared<language::TovikMap>();
    map->set("id", id);
    return map;
  };
  (void)controller->add("notes", withId("c"));
  (void)controller->add("notes", withId("d"));
  (void)controller->remove("notes", "a");
  auto back = std::make_shared<language::TovikMap>();
  back->set("deletedAt", TovikValue());
  (void)controller->update("notes", "b", back);
  settle();
  std::vector<std::string> ids;
  for (const TovikValue& item : valueOf("items").asList()->items) ids.push_back(item.asMap()->get(TovikValue("id")).asText());
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(valueOf("n"), TovikValue(3));
}

TEST_F(RecordsElementTest, WritesOneTurnApartFollowTheCollectionAndLeaveAHeldListAsItWas) {
  for (const bool includeDeleted : {false, true}) {
    controller->invalidate();
    store->records["notes"].clear();
    seed("a");
    seed("b", true);
    show(std::string("Column @items: null\n  Records collection: \"notes\" data: $items includeDeleted: ") +
             (includeDeleted ? "true" : "false") + "\n    Text \"x\"\n",
         {200, 100});
    settle();
    // The records themselves, not their ids: a replaced record keeps its id.
    auto recordsOf = [](const TovikValue& list) {
      std::vector<const language::TovikMap*> records;
      for (const TovikValue& item : list.asList()->items) records.push_back(item.asMap().get());
      return records;
    };
    auto fields = [](const std::string& key, TovikValue value) {
      auto map = std::make_shared<language::TovikMap>();
      map->set(key, std::move(value));
      return map;
    };
    TovikValue held;
    std::vector<const language::TovikMap*> heldRecords;
    const std::vector<std::function<void()>> writes = {
        [&] { (void)controller->add("notes", fields("id", TovikValue("c"))); },
        [&] { (void)controller->remove("notes", "a"); },
        [&] { (void)controller->update("notes", "b", fields("deletedAt", TovikValue())); },
        [&] { (void)controller->add("notes", fields("id", TovikValue("a"))); },
        [&] { (void)controller->add("notes", fields("title", TovikValue("minted"))); },
        [&] { (void)controller->remove("notes", "c"); },
    };
    for (std::size_t step = 0; step < writes.size(); ++step) {
      if (step == 3) {
        held = valueOf("items");
        heldRecords = recordsOf(held);
      }
      writes[step]();
      settle();
      const TovikRecordList expected = includeDeleted ? controller->cached("notes") : controller->cachedLive("notes");
      std::vector<const language::TovikMap*> want;
      for (const language::TovikMapPtr& record : *expected) want.push_back(record.get());
      EXPECT_EQ(recordsOf(valueOf("items")), want) << "write " << step << (includeDeleted ? " with deleted" : "");
    }
    EXPECT_EQ(recordsOf(held), heldRecords) << "a list a reader holds is never changed under it";
    host.reset();
    loop.runUntilIdle();
  }
}

TEST_F(RecordsElementTest, MountingOverALoadedCollectionAndWritingOneTurnApartCopyNoRecords) {
  for (int i = 0; i < 40; ++i) seed("r" + std::to_string(i), i % 5 == 0);
  base::waitFor(controller->load("notes"));
  const std::size_t copiedByTheLoad = controller->recordsCopied();
  show("Column @items: null @n: -1\n  Records collection: \"notes\" data: $items count: $n\n    Text \"x\"\n",
       {200, 100});
  settle();
  EXPECT_EQ(valueOf("n"), TovikValue(32));
  EXPECT_EQ(controller->recordsCopied(), copiedByTheLoad)
      << "the element read the loaded records without a frozen copy";
  auto fields = [](const std::string& key, TovikValue value) {
    auto map = std::make_shared<language::TovikMap>();
    map->set(key, std::move(value));
    return map;
  };
  for (int turn = 0; turn < 30; ++turn) {
    const std::string id = "r" + std::to_string(turn + 1);
    if (turn % 3 == 0) (void)controller->add("notes", fields("title", TovikValue("new")));
    if (turn % 3 == 1) (void)controller->update("notes", id, fields("title", TovikValue("changed")));
    if (turn % 3 == 2) (void)controller->remove("notes", id);
    settle();
  }
  EXPECT_EQ(valueOf("n"), TovikValue(32 + 10 - 8));
  EXPECT_EQ(controller->recordsCopied(), copiedByTheLoad) << "no write copied the collection";
}

TEST(LifecycleSlots, FromChildren) {
  auto root = language::TovikElementParser::fromString(
      "Column\n  Text \"plain\"\n  Text \"e\" id: error\n  Text \"other\" id: other\n");
  const auto children = root->children.at(0)->childElements();
  TovikLifecycleSlots slots = TovikLifecycleSlots::fromChildren(children);
  EXPECT_TRUE(slots.hasSlots);
  EXPECT_EQ(slots.error, children[1]);
  EXPECT_EQ(slots.ready, children[0]);
  EXPECT_EQ(slots.loading, nullptr);
  EXPECT_EQ(tovikAsyncStateText(TovikAsyncState::error), "TovikAsyncState.error");
  EXPECT_EQ(TovikLifecycleSlots::fromChildren({}).ready, nullptr);
}

}  // namespace records_element_test
}  // namespace tovik::render
