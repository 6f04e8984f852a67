/*
 * Drives CacheIndex against a real index file in a temporary folder and compares what an instance
 * holds in memory with what readDisk finds in the file. Changes go in through put, touch and
 * reconcile, each waited for on the event loop. Between them the tests remove the file, block its
 * lock, or run separate writer processes on the same path. The rule they pin down is that a write
 * merges its own changes into what the file holds at that moment, not into what the instance
 * loaded earlier.
 */
#include "platform/store/cache_index.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/process/process.h"
#include "base/process/process_options.h"
#include "base/process/run_process.h"

namespace tovik::platform {
namespace cache_index_test {

// Only the file and the size are set; other fields keep their defaults, so touch counts up from a
// useCount of 0.
CacheEntry entryFor(const std::string& file, std::int64_t size = 1) {
  CacheEntry entry;
  entry.file = file;
  entry.size = size;
  return entry;
}

// Members are built in this order and destroyed in reverse: path needs root, and the loop outlives
// the folder. The index file does not exist until a write creates it.
class CacheIndexTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  base::TempDir root{"tovik-cache-index"};
  std::string path = root.file("index.json");
};

TEST_F(CacheIndexTest, TwoIndexesOverOneFileKeepEachOthersKeys) {
  CacheIndex first(path), second(path);
  base::waitFor(first.load());
  // Both indexes load before either writes, so second never sees the "font/a" key in memory. It
  // survives second.put only because the write takes the file's present contents into account.
  base::waitFor(second.load());
  base::waitFor(first.put("font/a/1/default", entryFor("font/a/1/default/a.ttf")));
  base::waitFor(second.put("font/b/1/default", entryFor("font/b/1/default/b.ttf")));
  const CacheEntries onDisk = CacheIndex::readDisk(path);
  ASSERT_EQ(onDisk.size(), 2u);
  EXPECT_EQ(onDisk[0].first, "font/a/1/default");
  EXPECT_EQ(onDisk[1].first, "font/b/1/default");
  // Each index keeps only its own change in memory.
  EXPECT_FALSE(first.get("font/b/1/default"));

  const base::Json document = base::parseJson(base::readFile(path));
  EXPECT_EQ(document["schema"], 1);
  const std::string text = base::readFile(path);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_NE(text.find("\n  \"artifacts\""), std::string::npos);
}

TEST_F(CacheIndexTest, EntriesWriteTheirKeysInOrderWithLocalDatesAndReadForgivingly) {
  CacheEntry entry = entryFor("k/f", 5);
  entry.sha256 = "AB";
  // 400 days after the epoch plus 250 ms. In UTC that is 1971-02-05T00:00:00.250, which is 23
  // characters; the 7 microseconds added below need six decimals and make it 26.
  entry.addedAt = StoreTime(std::chrono::seconds(86400 * 400)) + std::chrono::milliseconds(250);
  entry.lastUsedAt = entry.addedAt + std::chrono::microseconds(7);
  entry.useCount = 3;
  const base::Json json = entry.toJson();
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"file", "size", "sha256", "addedAt", "lastUsedAt", "useCount"}));
  const std::string added = json["addedAt"];
  EXPECT_EQ(added.size(), 23u) << added;  // no zone, milliseconds only
  EXPECT_EQ(json["lastUsedAt"].get<std::string>().size(), 26u);
  EXPECT_EQ(CacheEntry::fromJson(json), entry);
  EXPECT_FALSE(entryFor("x").toJson().contains("sha256"));

  struct Case {
    const char* document;
    std::size_t entries;
  };
  // The shape of the document and a string "file" decide what is kept. In the fourth case "a" has
  // no file and "b" is no object, so both are dropped, while "c" stays despite its size being
  // text. A sha256 of the wrong type drops its entry.
  for (const Case& c : std::initializer_list<Case>{
           {R"({"schema":1,"artifacts":[{"file":"a"}]})", 0},
           {R"([1,2])", 0},
           {R"(not json)", 0},
           {R"({"artifacts":{"a":{"size":1},"b":7,"c":{"file":"c/f","size":"big"}}})", 1},
           {R"({"artifacts":{"a":{"file":"a/f","sha256":5}}})", 0},
       }) {
    base::writeFileAtomically(path, c.document);
    EXPECT_EQ(CacheIndex::readDisk(path).size(), c.entries) << c.document;
  }
  const CacheEntries read = CacheIndex::readDisk(path + "x");
  EXPECT_TRUE(read.empty());
  base::writeFileAtomically(path, R"({"artifacts":{"c":{"file":"c/f","size":"big","addedAt":"garbage"}}})");
  const CacheEntry odd = CacheIndex::readDisk(path)[0].second;
  // Unreadable values fall back instead of failing: the size to 0, the date to midnight of 1
  // January 1970 in local time.
  EXPECT_EQ(odd.size, 0);
  EXPECT_EQ(odd.addedAt, *parseLocalStoreTime("1970-01-01T00:00:00"));
}

TEST_F(CacheIndexTest, TouchAndReconcileWriteOnlyWhenTheyChangeSomething) {
  CacheIndex index(path);
  base::waitFor(index.load());
  // Touching an unknown key is no change, so not even an empty index file appears.
  base::waitFor(index.touch("absent"));
  EXPECT_FALSE(base::pathExists(path));

  base::waitFor(index.put("a", entryFor("a/f")));
  base::waitFor(index.put("b", entryFor("b/f")));
  base::waitFor(index.touch("a"));
  EXPECT_EQ(index.get("a")->useCount, 1);
  EXPECT_EQ(CacheIndex::readDisk(path)[0].second.useCount, 1);

  // With every file present nothing is written: a removed index file stays away.
  (void)base::removePath(path);
  base::waitFor(index.reconcile([](const std::string&) { return base::makeReadyFuture(true); }));
  EXPECT_FALSE(base::pathExists(path));

  // The callback is given the entry's file, "a/f", not its key "a"; a false answer removes the
  // entry.
  base::waitFor(
      index.reconcile([](const std::string& file) { return base::makeReadyFuture(file != "a/f"); }));
  EXPECT_FALSE(index.get("a"));
  EXPECT_TRUE(index.get("b"));
  // The file held neither key any more, so the removal leaves it empty rather than restoring "b".
  EXPECT_TRUE(base::pathExists(path));
  EXPECT_EQ(CacheIndex::readDisk(path).size(), 0u);
}

TEST_F(CacheIndexTest, AChangeWhoseWriteFailedIsWrittenWithTheNextOne) {
  CacheIndex index(path);
  base::waitFor(index.load());
  // A folder where the lock file goes: no write can take the lock.
  base::makeDirectories(path + ".lock");
  // The failure reaches the caller through the future, but the change is not rolled back: it stays
  // in memory and remains due for writing.
  EXPECT_THROW(base::waitFor(index.put("a", entryFor("a/f"))), base::FileError);
  EXPECT_TRUE(index.get("a")) << "memory has the change at once";
  (void)base::removePath(path + ".lock");
  // This put changes only "b", yet it must carry the pending "a" to disk too.
  base::waitFor(index.put("b", entryFor("b/f")));
  const CacheEntries onDisk = CacheIndex::readDisk(path);
  ASSERT_EQ(onDisk.size(), 2u);
  EXPECT_EQ(onDisk[0].first, "a");
  EXPECT_EQ(onDisk[1].first, "b");
}

TEST_F(CacheIndexTest, EightProcessesOfAHundredPutsLeaveEightHundredKeys) {
  std::vector<base::Future<base::ProcessResult>> runs;
  for (int process = 0; process < 8; ++process) {
    base::ProcessOptions options;
    options.program = TOVIK_CACHE_INDEX_WRITER;
    // The arguments are the index path, a key prefix and the number of puts. The prefixes p0 to p7
    // keep the processes' keys apart, so 8 × 100 puts must leave 800; a smaller count means one
    // process overwrote another's work.
    options.arguments = {path, "p" + std::to_string(process), "100"};
    // Each put reads, rewrites and syncs the whole index under the lock: ten seconds here, but
    // minutes on a loaded machine with the sanitizers. Only a writer that hangs takes longer.
    runs.push_back(base::runProcess(options, std::chrono::minutes(8)));
  }
  for (auto& run : runs) EXPECT_EQ(base::waitFor(run).exitCode, 0);
  EXPECT_EQ(CacheIndex::readDisk(path).size(), 800u);
}

TEST_F(CacheIndexTest, AWriterKilledMidChangeLeavesAReadableIndexAndTheLockFree) {
  CacheIndex index(path);
  base::waitFor(index.load());
  base::waitFor(index.put("kept", entryFor("kept/f")));

  base::ProcessOptions options;
  options.program = TOVIK_CACHE_INDEX_WRITER;
  options.arguments = {path, "dying", "1", "hang"};
  base::Process writer = base::Process::start(options);
  auto renaming = std::make_shared<base::Promise<void>>();
  auto output = writer.standardOutput().listen([renaming](const std::string& chunk) {
    // A promise can be completed once only, so later chunks with the same word must not reach
    // setValue.
    if (chunk.find("renaming") != std::string::npos && !renaming->isCompleted()) renaming->setValue();
  });
  base::waitFor(renaming->future());
  // SIGKILL cannot be caught, so the writer gets no chance to clean up or unlock. Waiting for its
  // exit afterwards makes sure it no longer holds anything when the index is read.
  writer.kill(SIGKILL);
  (void)base::waitFor(writer.exitCode());

  const CacheEntries read = CacheIndex::readDisk(path);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].first, "kept");
  // This write needs the lock, so its success shows that the dead process left it free.
  base::waitFor(index.put("after", entryFor("after/f")));
  EXPECT_EQ(CacheIndex::readDisk(path).size(), 2u);
}

}  // namespace cache_index_test
}  // namespace tovik::platform
