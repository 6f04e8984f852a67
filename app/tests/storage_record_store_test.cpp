/*
 * Tests the record store and the cache on real boxes in a temporary folder, with calls that return
 * futures driven on the fixture's loop. Records are maps filed under a collection and their own
 * id, in one box whose keys carry the collection's name. A second store on the same folder plays
 * another process, which shows what has been committed and what a store reads afresh. Some tests
 * open the box directly to plant values that the store itself would not write.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/storage/argument_error.h"
#include "app/storage/hive_tovik_cache.h"
#include "app/storage/hive_tovik_record_store.h"
#include "app/storage/sqlite_box.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "language/values/tovik_value.h"

namespace tovik::app {
namespace record_store_test {

using language::TovikMap;
using language::TovikMapPtr;
using language::TovikValue;

// Takes the id as any value, not just text, so that tests can build records the store must refuse.
TovikMapPtr record(const TovikValue& id, const std::string& title = "t") {
  auto map = std::make_shared<TovikMap>();
  map->set("id", id);
  map->set("title", title);
  return map;
}

// Keeps the order of the list, which the ordering test relies on.
std::vector<std::string> idsOf(const std::vector<TovikMapPtr>& records) {
  std::vector<std::string> ids;
  for (const auto& each : records) ids.push_back(each->get("id").asText());
  return ids;
}

class RecordStoreTest : public ::testing::Test {
 protected:
  // Copies the path into the function it returns, so the provider can be called after the argument
  // is gone.
  DirectoryProvider provider(const std::string& path) {
    return [path] { return base::makeReadyFuture(path); };
  }

  base::EventLoop loop;
  base::TempDir folder{"tovik-records-test"};
  // Uses folder while it is constructed, so it must stay declared after it; it is also destroyed
  // before the folder and the loop.
  HiveTovikRecordStore store{provider(folder.path())};
};

TEST_F(RecordStoreTest, ListsInCodeUnitOrderAndKeepsNestedNamesApart) {
  // In UTF-16 a character above U+FFFF is a surrogate pair (D800-DBFF first), so it sorts after
  // U+D7FF and before U+E000 and U+FFxx.
  for (const char* id : {"\uFF01", "\U0001F600", "\uE000", "\uD7FF", "b", "a"})
    base::waitFor(store.put("a", record(id)));
  // Its key begins "3:a/b/" and those of collection "a" begin "1:a/", so listing "a" does not pick
  // it up as a record named "b/nested".
  base::waitFor(store.put("a/b", record("nested")));
  base::waitFor(store.put("x:y", record("1")));
  // Sorting by UTF-8 bytes would put U+1F600 last, because its first byte, F0, is above the EF of
  // U+FF01.
  EXPECT_THAT(idsOf(base::waitFor(store.list("a"))),
              ::testing::ElementsAre("a", "b", "\uD7FF", "\U0001F600", "\uE000", "\uFF01"));
  EXPECT_THAT(idsOf(base::waitFor(store.list("a/b"))), ::testing::ElementsAre("nested"));
  EXPECT_THAT(base::waitFor(store.collections()), ::testing::UnorderedElementsAre("a", "a/b", "x:y"));

  base::waitFor(store.put("a", record("a", "replaced")));
  base::waitFor(store.deleteRecord("a", "b"));
  const auto listed = base::waitFor(store.list("a"));
  // Six records, one replaced under its own id and one deleted, leave five.
  EXPECT_EQ(listed.size(), 5u);
  EXPECT_EQ(listed[0]->get("title").asText(), "replaced");
}

TEST_F(RecordStoreTest, RecordKeysCarryTheCollectionLength) {
  EXPECT_EQ(HiveTovikRecordStore::prefixOf("a/b"), "3:a/b/");
  // The length counts UTF-16 units: this one character takes four bytes in UTF-8 but counts as 2.
  EXPECT_EQ(HiveTovikRecordStore::prefixOf("\U0001F600"), "2:\U0001F600/");
  // The length says where the name ends, so the name may itself contain a colon or a slash.
  EXPECT_EQ(HiveTovikRecordStore::collectionOfKey("3:a:b/id"), "a:b");
  // The refused keys: no number in front, an empty number, a length of 5 where four characters
  // follow, and a length of 1 where the next character is "b" and not the slash.
  EXPECT_EQ(HiveTovikRecordStore::collectionOfKey("#v/a"), std::nullopt);
  EXPECT_EQ(HiveTovikRecordStore::collectionOfKey(":a/"), std::nullopt);
  EXPECT_EQ(HiveTovikRecordStore::collectionOfKey("5:ab/c"), std::nullopt);
  EXPECT_EQ(HiveTovikRecordStore::collectionOfKey("1:ab/c"), std::nullopt);
}

TEST_F(RecordStoreTest, SchemaVersionSurvivesClear) {
  EXPECT_EQ(base::waitFor(store.schemaVersion("notes")), 0);
  base::waitFor(store.setSchemaVersion("notes", 3));
  base::waitFor(store.put("notes", record("n1")));
  base::waitFor(store.clear("notes"));
  EXPECT_TRUE(base::waitFor(store.list("notes")).empty());
  // A collection that has a schema version but no records is not listed.
  EXPECT_TRUE(base::waitFor(store.collections()).empty());
  EXPECT_EQ(base::waitFor(store.schemaVersion("notes")), 3);
}

TEST_F(RecordStoreTest, RecordsWithoutATextIdAreRefused) {
  // A number, an empty text and no value at all.
  for (const TovikValue& id : {TovikValue(7), TovikValue(""), TovikValue()}) {
    try {
      base::waitFor(store.put("c", record(id)));
      // Reached only if put() did not throw; without it an accepted id would pass unnoticed.
      ADD_FAILURE() << "accepted an id";
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.name(), "record[\"id\"]");
      EXPECT_EQ(error.message(), "A record needs a non-empty string id");
    }
  }
  // The refusal comes before anything is written.
  EXPECT_TRUE(base::waitFor(store.collections()).empty());
}

TEST_F(RecordStoreTest, UndecodableValuesAreSkippedAndResetReopens) {
  base::waitFor(store.put("c", record("good")));
  {
    // The box is closed again at the end of this block, before the store lists.
    auto box = SqliteBox::open(folder.path(), HiveTovikRecordStore::kBoxName);
    // The planted keys carry the right prefix for "c", so the listing does meet them. One value is
    // not JSON, the other is JSON but not a map.
    box->put("1:c/bad", "{not json");
    box->put("1:c/list", "[1]");
  }
  EXPECT_THAT(idsOf(base::waitFor(store.list("c"))), ::testing::ElementsAre("good"));
  // Called twice in a row, and below on a store that has not been used yet: neither may fail. The
  // records remain, as a reset closes the box and does not empty it.
  base::waitFor(store.reset());
  base::waitFor(store.reset());
  EXPECT_THAT(idsOf(base::waitFor(store.list("c"))), ::testing::ElementsAre("good"));
  HiveTovikRecordStore fresh(provider(folder.path()));
  base::waitFor(fresh.reset());
  EXPECT_THAT(idsOf(base::waitFor(fresh.list("c"))), ::testing::ElementsAre("good"));
}

TEST_F(RecordStoreTest, BoxFailuresArePrintedAndAnswerEmpty) {
  base::writeFileAtomically(folder.file("in-the-way"), "a file");
  // A plain file stands where a folder is needed, so the box cannot be opened.
  HiveTovikRecordStore broken(provider(folder.file("in-the-way") + "/box"));
  ::testing::internal::CaptureStderr();
  // The failure is printed and the future still completes normally, so a caller is not told by an
  // exception that the record was not kept.
  base::waitFor(broken.put("c", record("1")));
  EXPECT_TRUE(base::waitFor(broken.list("c")).empty());
  EXPECT_EQ(base::waitFor(broken.schemaVersion("c")), 0);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(printed, ::testing::HasSubstr("[tovik_records] put 1:c/1 failed: "));
  EXPECT_THAT(printed, ::testing::HasSubstr("[tovik_records] list failed: "));
}

TEST_F(RecordStoreTest, ListedRecordsAreCopiesAndFollowOtherWriters) {
  base::waitFor(store.put("c", record("1", "first")));
  // Changes the listed map; if the store handed out its own object, the next list would show the
  // new title.
  base::waitFor(store.list("c")).front()->set("title", "changed by a caller");
  EXPECT_EQ(base::waitFor(store.list("c")).front()->get("title").asText(), "first");

  // Another connection to the same box, as another window's process has.
  HiveTovikRecordStore other(provider(folder.path()));
  base::waitFor(other.put("c", record("0", "from elsewhere")));
  base::waitFor(other.deleteRecord("c", "1"));
  // The store had already listed "c", so an answer kept from then would still hold "1".
  EXPECT_THAT(idsOf(base::waitFor(store.list("c"))), ::testing::ElementsAre("0"));
}

// The writes of one turn share one commit: another connection sees them once the turn is over,
// a clear in the middle of the turn still runs, and a box closed before the commit keeps them.
TEST_F(RecordStoreTest, WritesOfOneTurnAreCommittedTogether) {
  // Opened and read before the writes begin, so it has to notice commits made after its first
  // look.
  HiveTovikRecordStore other(provider(folder.path()));
  (void)base::waitFor(other.list("w"));
  std::vector<base::Future<void>> writes;
  // None is awaited here, which keeps the three writes in one turn.
  for (const char* id : {"1", "2", "3"}) writes.push_back(store.put("w", record(id)));
  loop.runUntilIdle();
  EXPECT_THAT(idsOf(base::waitFor(other.list("w"))), ::testing::ElementsAre("1", "2", "3"));

  for (const char* id : {"4", "5"}) writes.push_back(store.put("v", record(id)));
  // Order counts within the turn: the clear removes "4" and "5", written before it, and leaves
  // "6", written after it.
  writes.push_back(store.clear("v"));
  writes.push_back(store.put("v", record("6")));
  loop.runUntilIdle();
  EXPECT_THAT(idsOf(base::waitFor(other.list("v"))), ::testing::ElementsAre("6"));

  {
    HiveTovikRecordStore closing(provider(folder.path()));
    (void)closing.put("u", record("7"));
    // The put has not been awaited, so closing the box has to commit what is pending.
    base::waitFor(closing.reset());
  }
  EXPECT_THAT(idsOf(base::waitFor(other.list("u"))), ::testing::ElementsAre("7"));
}

TEST_F(RecordStoreTest, CacheKeepsBodiesAcrossInstances) {
  {
    // The block ends this instance, so the value read below has to come from the box and not from
    // its memory.
    HiveTovikCache cache(provider(folder.path()));
    EXPECT_EQ(base::waitFor(cache.get("k")), std::nullopt);
    base::waitFor(cache.set("k", "body"));
    base::waitFor(cache.set("k", "body 2"));
  }
  HiveTovikCache cache(provider(folder.path()));
  EXPECT_EQ(base::waitFor(cache.get("k")), "body 2");
  base::waitFor(cache.clear());
  EXPECT_EQ(base::waitFor(cache.get("k")), std::nullopt);
}

}  // namespace record_store_test
}  // namespace tovik::app
