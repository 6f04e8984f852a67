#include <gtest/gtest.h>

#include <algorithm>

#include "base/loop/event_loop.h"
#include "language/expression/tovik_async_value.h"
#include "language/functions/builtin_functions.h"
#include "render/components/records/tovik_record_fixtures.h"
#include "render/components/records/tovik_records_controller.h"
#include "render/tests/records_test_support.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace records_controller_test {

using language::TovikMap;
using language::TovikMapPtr;
using language::TovikValue;

TovikMapPtr fields(std::initializer_list<std::pair<const char*, TovikValue>> entries) {
  auto map = std::make_shared<TovikMap>();
  for (const auto& [key, value] : entries) map->set(TovikValue(key), value);
  return map;
}

std::vector<std::string> keysOf(const TovikMapPtr& record) {
  std::vector<std::string> keys;
  for (const auto& entry : record->entries()) keys.push_back(entry.first.asText());
  return keys;
}

class RecordsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    language::registerBuiltinExpressionFunctions();
    controller = TovikRecordsController::create(store, [this] { return nowMs; });
  }
  void TearDown() override {
    loop.runUntilIdle();
    controller->dispose();
  }
  template <class T>
  T wait(base::Future<T> future) {
    loop.runUntilIdle();
    return base::waitFor(future);
  }
  std::vector<TovikMapPtr> listed(const std::string& collection) { return *wait(controller->load(collection)); }
  void attachSchema(const std::string& text) {
    loader->files[TovikRecordsController::kSchemaPath] = text;
    wait(controller->attachProject(loader));
  }

  base::EventLoop loop;
  std::int64_t nowMs = 1'700'000'000'000;
  std::shared_ptr<testing::FakeRecordStore> store = std::make_shared<testing::FakeRecordStore>();
  std::shared_ptr<testing::FakeDataLoader> loader = std::make_shared<testing::FakeDataLoader>();
  std::shared_ptr<TovikRecordsController> controller;
};

TEST_F(RecordsControllerTest, AddStampsANewRecordAndStoresIt) {
  TovikMapPtr added = wait(controller->add("notes", fields({{"title", "milk"}})));
  EXPECT_EQ(keysOf(added), (std::vector<std::string>{"title", "id", "createdAt", "updatedAt", "deletedAt"}));
  EXPECT_EQ(added->get("id"), TovikValue("r_1700000000000_0"));
  EXPECT_EQ(added->get("createdAt"), TovikValue(nowMs));
  EXPECT_EQ(added->get("updatedAt"), TovikValue(nowMs));
  EXPECT_TRUE(added->get("deletedAt").isNone());
  ASSERT_EQ(store->records["notes"].size(), 1u);

  nowMs += 5;
  TovikMapPtr kept = wait(controller->add("notes", fields({{"id", "mine"}, {"createdAt", 7}})));
  EXPECT_EQ(kept->get("id"), TovikValue("mine"));
  EXPECT_EQ(kept->get("createdAt"), TovikValue(7));
  EXPECT_EQ(kept->get("updatedAt"), TovikValue(nowMs));
  for (const TovikValue& badId : {TovikValue(""), TovikValue(12)}) {
    TovikMapPtr minted = wait(controller->add("notes", fields({{"id", badId}})));
    EXPECT_EQ(minted->get("id").asText().rfind("r_", 0), 0u) << language::tovikTextForm(badId);
  }
}

TEST_F(RecordsControllerTest, AddingAnExistingIdReplacesItInsteadOfShowingTwo) {
  wait(controller->add("notes", fields({{"id", "a"}, {"title", "first"}})));
  wait(controller->add("notes", fields({{"id", "a"}, {"title", "second"}})));
  const auto records = listed("notes");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->get("title"), TovikValue("second"));
  EXPECT_EQ(store->records["notes"].size(), 1u);
}

// Writes change the shown records in place of a copy: a list already handed out stays as it was,
// and ids keep finding their records after a purge moves the others up.
TEST_F(RecordsControllerTest, AHandedOutListStaysAsItWasWhileWritesGoOn) {
  for (const char* id : {"a", "b", "c"}) wait(controller->add("notes", fields({{"id", id}, {"title", id}})));
  const TovikRecordList held = wait(controller->load("notes"));
  wait(controller->purge("notes", "a"));
  wait(controller->update("notes", "c", fields({{"title", "c2"}})));
  wait(controller->add("notes", fields({{"id", "b"}, {"title", "b2"}})));
  wait(controller->add("notes", fields({{"id", "a"}, {"title", "a2"}})));

  std::vector<std::string> heldTitles;
  for (const TovikMapPtr& record : *held) heldTitles.push_back(record->get("title").asText());
  EXPECT_EQ(heldTitles, (std::vector<std::string>{"a", "b", "c"}));
  std::vector<std::string> shownTitles;
  for (const TovikMapPtr& record : listed("notes")) shownTitles.push_back(record->get("title").asText());
  EXPECT_EQ(shownTitles, (std::vector<std::string>{"b2", "c2", "a2"}));
  EXPECT_EQ(controller->cached("notes")->size(), 3u);
}

TEST_F(RecordsControllerTest, UpdateRemoveAndRestore) {
  wait(controller->add("notes", fields({{"id", "a"}, {"title", "x"}})));
  nowMs += 10;
  wait(controller->update("notes", "a", fields({{"id", "other"}, {"title", "y"}})));
  auto records = listed("notes");
  EXPECT_EQ(records[0]->get("id"), TovikValue("a")) << "an id among the fields cannot change the id";
  EXPECT_EQ(records[0]->get("title"), TovikValue("y"));
  EXPECT_EQ(records[0]->get("updatedAt"), TovikValue(nowMs));

  nowMs += 10;
  wait(controller->remove("notes", "a"));
  records = listed("notes");
  EXPECT_EQ(records[0]->get("deletedAt"), TovikValue(nowMs));
  wait(controller->update("notes", "a", fields({{"deletedAt", TovikValue()}})));
  EXPECT_TRUE(listed("notes")[0]->get("deletedAt").isNone());

  wait(controller->update("notes", "missing", fields({{"title", "z"}})));
  EXPECT_EQ(listed("notes").size(), 1u);
  wait(controller->purge("notes", "a"));
  EXPECT_TRUE(listed("notes").empty());
  EXPECT_TRUE(store->records["notes"].empty());
}

TEST_F(RecordsControllerTest, PredicateDeletesSkipOrIncludeSoftDeletedRecords) {
  wait(controller->add("notes", fields({{"id", "a"}})));
  wait(controller->add("notes", fields({{"id", "b"}, {"deletedAt", 5}})));
  const TovikRecordPredicate all = [](const TovikMapPtr&) { return true; };
  EXPECT_EQ(wait(controller->removeWhere("notes", all)), 1);
  EXPECT_EQ(wait(controller->removeWhere("notes", all)), 0) << "soft-deleted records never match";
  const TovikRecordPredicate throwing = [](const TovikMapPtr&) -> bool { throw std::runtime_error("no"); };
  EXPECT_EQ(wait(controller->purgeWhere("notes", throwing)), 0);
  EXPECT_EQ(wait(controller->purgeWhere("notes", all)), 2);
  EXPECT_TRUE(listed("notes").empty());
  EXPECT_TRUE(store->records["notes"].empty());
}

TEST_F(RecordsControllerTest, ListenersHearEveryMutationAndOneLoadIsShared) {
  int heard = 0;
  auto listener = std::make_shared<const std::function<void()>>([&] { ++heard; });
  controller->addListener("notes", listener);
  store->holdLists = true;
  auto first = controller->load("notes");
  auto second = controller->load("notes");
  store->releaseLists();
  wait(first);
  wait(second);
  EXPECT_EQ(store->lists, 1);
  EXPECT_EQ(heard, 0) << "loading does not notify";
  wait(controller->add("notes", fields({})));
  wait(controller->clear("notes"));
  EXPECT_EQ(heard, 2);
  controller->removeListener("notes", listener);
  wait(controller->add("notes", fields({})));
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(wait(controller->clearAll()), 1);
}

TEST_F(RecordsControllerTest, ConcurrentAddsWaitingForOneLoadKeepBoth) {
  store->holdLists = true;
  auto a = controller->add("notes", fields({{"id", "a"}}));
  auto b = controller->add("notes", fields({{"id", "b"}}));
  store->releaseLists();
  wait(a);
  wait(b);
  EXPECT_EQ(listed("notes").size(), 2u);
  EXPECT_EQ(store->records["notes"].size(), 2u);
}

TEST_F(RecordsControllerTest, AFailedWriteIsNotLeftShownAsWritten) {
  wait(controller->add("notes", fields({{"id", "a"}})));
  store->failWrites = true;
  auto failed = controller->add("notes", fields({{"id", "b"}}));
  loop.runUntilIdle();
  ASSERT_TRUE(failed.hasError()) << "the caller learns that the write failed";
  const auto records = listed("notes");
  ASSERT_EQ(records.size(), 1u) << "the list shows what the store holds";
  EXPECT_EQ(records[0]->get("id"), TovikValue("a"));
}

TEST_F(RecordsControllerTest, WritesOfOneTurnWaitAsEntriesAndReachTheStoreAWindowAtATime) {
  wait(controller->load("notes"));
  store->holdWrites = true;
  const std::size_t writes = TovikRecordsController::kWritesInFlight + 44;
  std::vector<base::Future<TovikMapPtr>> adds;
  for (std::size_t i = 0; i < writes; ++i) {
    adds.push_back(controller->add("notes", fields({{"id", "n" + std::to_string(i)}})));
  }
  loop.runUntilIdle();
  std::vector<std::size_t> windows;
  while (!store->heldWrites.empty()) {
    windows.push_back(store->heldWrites.size());
    while (!store->heldWrites.empty()) store->releaseWrite();
    loop.runUntilIdle();
  }
  EXPECT_EQ(windows, (std::vector<std::size_t>{TovikRecordsController::kWritesInFlight, 44}))
      << "the writes of a batch wait as entries, not each as a call to the store";
  for (auto& add : adds) EXPECT_TRUE(add.isReady() && !add.hasError());
  EXPECT_EQ(store->records["notes"].size(), writes);
}

TEST_F(RecordsControllerTest, WritesOfOneTurnReachTheStoreInTheOrderTheyWereAskedFor) {
  wait(controller->add("notes", fields({{"id", "kept"}})));
  // In one turn: a record added then purged, one purged then added again, one changed twice.
  (void)controller->add("notes", fields({{"id", "gone"}}));
  (void)controller->purge("notes", "gone");
  (void)controller->purge("notes", "kept");
  (void)controller->add("notes", fields({{"id", "kept"}, {"title", TovikValue("again")}}));
  (void)controller->add("notes", fields({{"id", "twice"}, {"title", TovikValue("first")}}));
  (void)controller->update("notes", "twice", fields({{"title", TovikValue("second")}}));
  loop.runUntilIdle();
  auto idsAndTitles = [](const std::vector<TovikMapPtr>& records) {
    std::vector<std::string> shown;
    for (const TovikMapPtr& record : records) {
      shown.push_back(record->get("id").asText() + "=" + language::tovikTextForm(record->get("title")));
    }
    std::sort(shown.begin(), shown.end());
    return shown;
  };
  const std::vector<std::string> shown = idsAndTitles(*controller->cached("notes"));
  EXPECT_EQ(shown, (std::vector<std::string>{"kept=again", "twice=second"}));
  EXPECT_EQ(idsAndTitles(store->records["notes"]), shown) << "the store holds what is shown";
}

TEST_F(RecordsControllerTest, AWriteTheStoreRefusesFailsAloneInItsBatch) {
  wait(controller->add("notes", fields({{"id", "a"}})));
  store->refusedIds = {"bad"};
  auto b = controller->add("notes", fields({{"id", "b"}}));
  auto bad = controller->add("notes", fields({{"id", "bad"}}));
  auto c = controller->add("notes", fields({{"id", "c"}}));
  loop.runUntilIdle();
  EXPECT_TRUE(b.isReady() && !b.hasError());
  EXPECT_TRUE(bad.hasError());
  EXPECT_TRUE(c.isReady() && !c.hasError());
  std::vector<std::string> ids;
  for (const TovikMapPtr& record : listed("notes")) ids.push_back(record->get("id").asText());
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"})) << "the list shows what the store holds";
}

TEST_F(RecordsControllerTest, MigrationsBringStoredRecordsToTheDeclaredVersion) {
  store->records["notes"] = {fields({{"id", "a"}, {"n", 1}}), fields({{"id", "b"}, {"n", 2}})};
  store->versions["notes"] = 1;
  attachSchema(
      "Collection notes version: 2\n"
      "  Migration to: 2\n"
      "    Each (r){ mapOf(\"id\", r['id'], \"n\", r['n'] * 10) }\n");
  const auto records = listed("notes");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->get("n"), TovikValue(10));
  EXPECT_EQ(store->versions["notes"], 2);
  EXPECT_EQ(store->records["notes"][1]->get("n"), TovikValue(20));

  store->versions["notes"] = 5;
  controller->invalidate();
  EXPECT_EQ(listed("notes")[0]->get("n"), TovikValue(10)) << "a higher stored version is left alone";
  EXPECT_EQ(store->versions["notes"], 5);

  store->versions.erase("empty");
  attachSchema("Collection empty version: 3\n");
  EXPECT_TRUE(listed("empty").empty());
  EXPECT_EQ(store->versions["empty"], 3);
}

TEST_F(RecordsControllerTest, ARecordThatFailsToMigrateIsSkippedAndTheOthersMoveOn) {
  store->records["notes"] = {fields({{"id", "a"}, {"n", 1}}), fields({{"id", "b"}, {"n", "x"}})};
  store->versions["notes"] = 1;
  std::vector<std::string> log;
  controller->debugLog = [&log](const std::string& line) { log.push_back(line); };
  attachSchema(
      "Collection notes version: 2\n"
      "  Migration to: 2\n"
      "    Each (r){ r['n'] == 'x' ? 'bad' : mapOf(\"id\", r['id'], \"n\", r['n'] + 1) }\n");
  const auto records = listed("notes");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->get("n"), TovikValue(2));
  EXPECT_EQ(records[1]->get("n"), TovikValue("x")) << "the bad record stays as it was";
  EXPECT_EQ(store->versions["notes"], 2) << "the migration does not run again at every load";
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("skipped a record: ", 0), 0u) << log[0];
}

TEST_F(RecordsControllerTest, AProjectWithoutASchemaKeepsThePreviousOne) {
  attachSchema("Collection notes version: 4\n");
  wait(controller->add("notes", fields({{"id", "a"}})));
  loader->files.erase(TovikRecordsController::kSchemaPath);
  wait(controller->attachProject(loader));
  EXPECT_NE(controller->schema()["notes"], nullptr);
  EXPECT_NE(controller->cached("notes"), nullptr);
}

TEST_F(RecordsControllerTest, AmbientCallsCheckTheirArguments) {
  testing::DegradeRecorder reports;
  struct Case {
    std::string expression;
    std::string report;
  };
  for (const Case& c : std::vector<Case>{
           {"records.add()", ""},
           {"records.add(null)", ""},
           {"records.add(\"\")", "records.add: argument 1 must be a non-empty name, got an empty string \u2014 nothing happened"},
           {"records.add(\"notes\", \"text\")",
            "records.add: argument 2 must be the fields map, got String \u2014 nothing was written"},
           {"records.update(1, \"\")",
            "records.update: argument 1 must be a non-empty name, got int \u2014 nothing happened"},
           {"records.removeWhere(\"notes\", true)",
            "records.removeWhere: argument 2 must be a predicate `(r){\u2026}`, got bool \u2014 nothing was deleted"},
           {"records.clear(\"\")",
            "records.clear: argument 1 must be a non-empty name, got an empty string \u2014 nothing happened"},
       }) {
    reports.messages.clear();
    EXPECT_TRUE(testing::evaluateInDocument(c.expression).isNone()) << c.expression;
    if (c.report.empty()) {
      EXPECT_TRUE(reports.messages.empty()) << c.expression;
    } else {
      ASSERT_FALSE(reports.messages.empty()) << c.expression;
      EXPECT_EQ(reports.messages.front(), c.report);
    }
  }
  loop.runUntilIdle();
  EXPECT_TRUE(store->records["notes"].empty()) << "nothing was written";

  TovikValue added = testing::evaluateInDocument("records.add(\"notes\", mapOf(\"title\", \"a\"))");
  ASSERT_NE(added.objectPtr<language::TovikAsyncValue>(), nullptr);
  testing::evaluateInDocument("records.add(\"notes\", mapOf(\"title\", \"b\"))");
  loop.runUntilIdle();
  EXPECT_EQ(listed("notes").size(), 2u);
  testing::evaluateInDocument("records.removeWhere(\"notes\", (r){r['title'] == 'a'})");
  loop.runUntilIdle();
  EXPECT_FALSE(listed("notes")[0]->get("deletedAt").isNone());
  EXPECT_TRUE(listed("notes")[1]->get("deletedAt").isNone());
}

TEST_F(RecordsControllerTest, FixturesSeedAnEmptyCollectionOnce) {
  loader->files[TovikRecordsController::kSchemaPath] =
      "Collection tasks version: 3\n  Field due type: date\n  Field title type: string\n";
  loader->files[TovikRecordsController::fixturePath("tasks")] =
      R"([{"title": "Today", "seen": "Today", "due": "+2d", "tags": ["tomorrow"]}, 7, {"id": "k", "createdAt": "yesterday", "due": "48h"}])";
  wait(controller->attachProject(loader));
  const auto records = listed("tasks");
  ASSERT_EQ(records.size(), 2u) << "elements that are not objects are skipped";
  EXPECT_EQ(records[0]->get("seen"), materializeRelativeValue(TovikValue("today"), nowMs))
      << "a text field the schema does not declare is materialised too";
  EXPECT_EQ(records[0]->get("title"), TovikValue(std::to_string(materializeRelativeValue(TovikValue("today"), nowMs).asInt())))
      << "materialised, then read as the text the schema declares";
  EXPECT_EQ(records[0]->get("tags").asList()->items[0], materializeRelativeValue(TovikValue("tomorrow"), nowMs))
      << "inside arrays too";
  const TovikValue due = records[0]->get("due");
  ASSERT_TRUE(due.isInt());
  EXPECT_EQ(due, materializeRelativeValue(TovikValue("2d"), nowMs));
  EXPECT_EQ(records[0]->get("createdAt"), records[0]->get("updatedAt"));
  EXPECT_EQ(records[0]->get("id").asText().rfind("r_", 0), 0u);
  EXPECT_EQ(records[1]->get("id"), TovikValue("k"));
  EXPECT_EQ(records[1]->get("due"), TovikValue(nowMs + 48 * 3'600'000));
  EXPECT_LT(records[1]->get("createdAt").asInt(), nowMs);
  EXPECT_EQ(store->versions["tasks"], 3) << "no migration runs on imported records";
  EXPECT_EQ(store->records["tasks"].size(), 2u);

  controller->invalidate();
  EXPECT_EQ(listed("tasks").size(), 2u) << "a stored collection is not imported again";
  loader->files[TovikRecordsController::fixturePath("plain")] = R"({"not": "an array"})";
  EXPECT_TRUE(listed("plain").empty());
}

TEST(RecordFixtures, RelativeValues) {
  const std::int64_t now = 1'700'000'000'000;
  const TovikValue today = materializeRelativeValue(TovikValue("today"), now);
  ASSERT_TRUE(today.isInt());
  EXPECT_LE(today.asInt(), now);
  EXPECT_GT(today.asInt(), now - 86'400'000);
  struct Case {
    const char* text;
    bool converts;
  };
  for (const Case& c : std::vector<Case>{{"+3d", true}, {"-1 w", true}, {"12h", true}, {"7d", true}, {" NOW ", true},
                                         {"Yesterday", true}, {"3D", false}, {"+3 days", false}, {"3.5d", false},
                                         {"", false}, {"   ", false}, {"soon", false}}) {
    const TovikValue result = materializeRelativeValue(TovikValue(c.text), now);
    EXPECT_EQ(result.isInt(), c.converts) << c.text;
    if (!c.converts) {
      EXPECT_EQ(result, TovikValue(c.text)) << c.text;
    }
  }
  EXPECT_EQ(materializeRelativeValue(TovikValue("+3 d"), now), materializeRelativeValue(TovikValue("3d"), now));
  EXPECT_EQ(materializeRelativeValue(TovikValue(5), now), TovikValue(5));
  const TovikValue walked = materializeWalk(TovikValue::list({TovikValue("tomorrow")}), now);
  EXPECT_TRUE(walked.asList()->items[0].isInt());
}

}  // namespace records_controller_test
}  // namespace tovik::render
