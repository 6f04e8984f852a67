/*
 * Checks that sync data survives the trip through .tovik/sync.json, and that a missing or unusable
 * file reads as empty data instead of an error. The cache works through futures, so settleSync
 * runs the loop until idle before it takes a result.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/project/project_sync_cache.h"

namespace tovik::editor {
namespace sync_cache_test {

template <class T>
T settleSync(base::EventLoop& loop, base::Future<T> future) {
  loop.runUntilIdle();
  return future.get();
}

std::string syncGolden() { return base::readFile(std::string(TOVIK_TEST_DATA_DIR) + "/sync.json"); }

TEST(ProjectSyncCache, WritesOnlyTheSetKeysWithAFinalLineFeedAndReadsThemBack) {
  base::EventLoop loop;
  base::TempDir project("sync-cache");
  ProjectSyncCache cache;
  // The middle field is unset, so its key has to be absent from the file.
  const SyncCacheData data{"rev_1", std::nullopt, "abc"};
  settleSync(loop, cache.write(project.path(), data));
  EXPECT_EQ(base::readFile(project.file(".tovik/sync.json")), syncGolden());
  EXPECT_EQ(settleSync(loop, cache.read(project.path())), data);
  // Empty data replaces the whole file; none of the earlier keys remain.
  settleSync(loop, cache.write(project.path(), SyncCacheData{}));
  EXPECT_EQ(base::readFile(project.file(".tovik/sync.json")), "{}\n");
}

TEST(ProjectSyncCache, MissingBrokenOrMistypedFilesReadEmpty) {
  base::EventLoop loop;
  base::TempDir project("sync-cache-bad");
  ProjectSyncCache cache;
  EXPECT_EQ(settleSync(loop, cache.read(project.path())), SyncCacheData{});
  base::makeDirectories(project.file(".tovik"));
  // One wrong type empties everything: with contentHash 5, the valid revisionLabel "x" is lost
  // too.
  for (const char* text :
       {R"({"contentHash": 5, "revisionLabel": "x"})", "[]", "{", R"({"revisionLabel": null})"}) {
    base::writeFileAtomically(project.file(".tovik/sync.json"), text);
    EXPECT_EQ(settleSync(loop, cache.read(project.path())), SyncCacheData{}) << text;
  }
  // An unknown key, in contrast, is ignored and the known one kept.
  base::writeFileAtomically(project.file(".tovik/sync.json"), R"({"revisionLabel": "v2", "other": 1})");
  EXPECT_EQ(settleSync(loop, cache.read(project.path())).revisionLabel, "v2");
}

}  // namespace sync_cache_test
}  // namespace tovik::editor
