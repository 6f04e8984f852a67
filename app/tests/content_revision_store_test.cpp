/*
 * Checks the on-disk store of downloaded content revisions and the switch that starts the program
 * without them. A revision is written into a staging folder and becomes current when that is
 * committed; the one before it stays as previous, and state.json records both together with the
 * rejected identifiers and the count of starts without success. The tests drive this life cycle
 * through commits, starts, rollback and escape to the seed, then compare the loaded state, the raw
 * file and the folders. The seed is the content used when the store has no current revision.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/content/revision_store.h"
#include "app/content/safe_mode.h"
#include "app/storage/argument_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"

namespace tovik::app {
namespace revision_store_test {

void writeFile(const std::string& path, const std::string& text) {
  base::makeDirectories(base::parentPath(path));
  base::writeFileAtomically(path, text);
}

class RevisionStoreTest : public ::testing::Test {
 protected:
  std::string statePath() const { return store.projectFolder() + "/state.json"; }
  // A committed revision holding one file and its manifest.
  RevisionRef commit(const std::string& id, std::int64_t number) {
    // The files and the manifest go into the staging folder first, since the commit is what makes
    // them visible to readers.
    RevisionStaging staging = store.begin(id);
    writeFile(staging.folder() + "/tovik/main.tovik", "Text \"" + id + "\"\n");
    writeFile(staging.folder() + "/.manifest.json", "{\"revisionId\":\"" + id + "\"}");
    return staging.commit(number);
  }
  // The word "seed" stands for a read that finds nothing, so a test can compare one string whether
  // or not a revision is current.
  std::string shown() const {
    const auto bytes = store.read("tovik/main.tovik");
    return bytes ? std::string(bytes->begin(), bytes->end()) : "seed";
  }

  // The folder is declared before the store because the store's initializer uses its path, and
  // members are initialized in this order.
  base::TempDir support{"revisions"};
  RevisionStore store{"editor", support.path()};
};

TEST_F(RevisionStoreTest, AStartWithoutStateWritesOnlyTheCountAndBadFilesReadAsEmpty) {
  EXPECT_EQ(store.load(), RevisionStoreState{});
  store.noteStart();
  // Absent revisions leave no key in the file, so a first start writes just the empty list and the
  // count.
  EXPECT_EQ(base::readTextFile(statePath()), R"({"rejected":[],"startsWithoutSuccess":1})");

  base::writeFileAtomically(statePath(), R"({"current":{"revisionId":""},"previous":{"revisionId":"b","revision":2.9,)"
                                         R"("downloadedAt":"2026-01-02T03:04:05+01:00"},"rejected":["z"],"startsWithoutSuccess":3})");
  // One bad reference is dropped on its own and the rest of the state is kept. The revision number
  // 2.9 is cut to 2, and the time 03:04:05+01:00 is the instant 02:04:05 in UTC.
  const RevisionStoreState state = store.load();
  EXPECT_FALSE(state.current) << "a revision without an identifier reads as none";
  ASSERT_TRUE(state.previous);
  EXPECT_EQ(state.previous->revision, 2);
  ASSERT_TRUE(state.previous->downloadedAt);
  EXPECT_EQ(formatRevisionTime(*state.previous->downloadedAt), "2026-01-02T02:04:05.000000Z");
  EXPECT_EQ(state.rejected, std::set<std::string>{"z"});
  EXPECT_EQ(state.startsWithoutSuccess, 3);

  // A rejected list with an entry that is not text voids the whole state, so the count of 3 is
  // lost too.
  base::writeFileAtomically(statePath(), R"({"rejected":["a",1],"startsWithoutSuccess":3})");
  EXPECT_EQ(store.load(), RevisionStoreState{});
  base::writeFileAtomically(statePath(), "not json");
  EXPECT_EQ(store.load(), RevisionStoreState{});
}

TEST_F(RevisionStoreTest, CommitsKeepTheCurrentAndPreviousAndAFillKeepsThePrevious) {
  EXPECT_EQ(shown(), "seed");
  commit("a", 1);
  commit("b", 2);
  store.noteStart();
  commit("c", 3);
  RevisionStoreState state = store.load();
  EXPECT_EQ(state.current->revisionId, "c");
  EXPECT_EQ(state.current->slices, std::set<std::string>{"full"});
  EXPECT_EQ(state.previous->revisionId, "b");
  EXPECT_EQ(state.startsWithoutSuccess, 0) << "a new revision gets a fresh chance";
  // The store keeps two revisions: committing c makes b the previous one and removes the folder of
  // a.
  EXPECT_FALSE(base::pathExists(store.revisionDir("a")));
  EXPECT_EQ(shown(), "Text \"c\"\n");

  RevisionStaging fill = store.extend("c");
  EXPECT_TRUE(base::isFile(fill.folder() + "/tovik/main.tovik")) << "an extension starts from the committed files";
  writeFile(fill.folder() + "/images/late.png", "png");
  // Committing under the identifier that is already current adds files to it. Were c moved to
  // previous as for a new revision, b would be lost as the rollback target.
  fill.commit(3);
  state = store.load();
  EXPECT_EQ(state.current->revisionId, "c");
  EXPECT_EQ(state.previous->revisionId, "b");
  EXPECT_TRUE(base::pathExists(store.revisionDir("b")));
  EXPECT_TRUE(store.read("images/late.png"));
  EXPECT_EQ((*store.manifest())["revisionId"], "c");
}

TEST_F(RevisionStoreTest, ACommitWritesItsLocalTimeWithoutAZoneAndARewriteWritesUTC) {
  const RevisionRef committed = commit("a", 1);
  const auto writtenAt = [&] {
    return base::parseJson(base::readTextFile(statePath()))["current"]["downloadedAt"].get<std::string>();
  };
  const std::string local = writtenAt();
  EXPECT_EQ(local.find('Z'), std::string::npos) << local;
  EXPECT_EQ(parseRevisionTime(local), committed.downloadedAt);
  // Counting a start loads the state and writes it again, which turns the zoneless local time of
  // the commit into UTC text ending in Z. Text without a zone is parsed as local time, so both
  // forms must give the same instant.
  store.noteStart();
  const std::string utc = writtenAt();
  EXPECT_TRUE(utc.ends_with("Z")) << utc;
  EXPECT_EQ(parseRevisionTime(utc), committed.downloadedAt) << "the same instant";
}

TEST_F(RevisionStoreTest, AnUnhealthyStartRollsBackOnlyWithAPreviousRevision) {
  commit("a", 1);
  store.noteStart();
  store.noteStart();
  EXPECT_FALSE(store.rollBackIfUnhealthy()) << "without a previous revision the current one stays";
  EXPECT_EQ(store.load().startsWithoutSuccess, 2);

  // The commit sets the count back to 0. The first start of b makes it 1, which is still normal,
  // and the second makes it 2, which shows that the start before never reported success.
  commit("b", 2);
  store.noteStart();
  EXPECT_FALSE(store.rollBackIfUnhealthy());
  store.noteStart();  // the start before never became healthy
  EXPECT_TRUE(store.rollBackIfUnhealthy());
  const RevisionStoreState state = store.load();
  EXPECT_EQ(state.current->revisionId, "a");
  // The rollback uses up the previous revision, so a second one in a row has nothing to return to.
  EXPECT_FALSE(state.previous);
  EXPECT_EQ(state.rejected, std::set<std::string>{"b"});
  EXPECT_FALSE(base::pathExists(store.revisionDir("b")));
  EXPECT_EQ(shown(), "Text \"a\"\n");

  store.noteStart();
  store.noteHealthy();
  EXPECT_EQ(store.load().startsWithoutSuccess, 0);
}

TEST_F(RevisionStoreTest, AcceptanceRefusesRejectedAndStaleOlderManifests) {
  const auto now = std::chrono::system_clock::now();
  EXPECT_TRUE(store.accepts(now - std::chrono::hours(48), 1, "a")) << "anything beats the seed";
  commit("a", 5);
  // A higher number is accepted however old the manifest is. With 5 stored, 6 passes at 48 hours
  // of age, while 5 or 4 must also carry a time that is not too far back: 29 minutes pass and 31
  // do not. The minute on either side leaves room for the time the test itself takes.
  EXPECT_TRUE(store.accepts(now - std::chrono::hours(48), 6, "b"));
  EXPECT_TRUE(store.accepts(now - std::chrono::minutes(29), 5, "a2"));
  EXPECT_TRUE(store.accepts(now + std::chrono::minutes(29), 4, "a2"));
  EXPECT_FALSE(store.accepts(now - std::chrono::minutes(31), 5, "a2"));
  commit("b", 6);
  // Escaping rejects both stored revisions, the current b and the previous a, and goes back to the
  // seed.
  store.escapeToSeed();
  EXPECT_FALSE(store.accepts(now, 99, "b")) << "a rejected revision is refused whatever its number";
  EXPECT_EQ(store.load().rejected, (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(shown(), "seed");
  // Discarding clears the rejected list as well, unlike the escape above.
  store.discardForeign();
  EXPECT_EQ(store.load(), RevisionStoreState{});
}

TEST_F(RevisionStoreTest, PruningSparesStagingFoldersAndPathsStayInsideTheRevision) {
  commit("a", 1);
  RevisionStaging interrupted = store.begin("x");
  writeFile(interrupted.folder() + "/half", "1");
  writeFile(store.projectFolder() + "/revisions/stray.txt", "?");
  // This commit triggers the pruning of the revisions folder: the stray file goes, the staging
  // folder of x stays.
  commit("b", 2);
  EXPECT_TRUE(base::isFile(interrupted.folder() + "/half")) << "a staging folder survives pruning";
  EXPECT_FALSE(base::pathExists(store.projectFolder() + "/revisions/stray.txt"));
  EXPECT_FALSE(base::pathExists(store.begin("x").folder() + "/half")) << "and goes at the next begin";

  EXPECT_FALSE(store.read("tovik/missing.tovik"));
  // A missing file reads as nothing, but a path that climbs out of the revision throws. Revision a
  // is still stored as the previous one. In the next path the first .. only returns to the
  // revision's root and the second one leaves it.
  EXPECT_THROW((void)store.read("../a/tovik/main.tovik"), ArgumentError);
  EXPECT_THROW((void)store.read("tovik/../../a/x"), ArgumentError);
  EXPECT_THROW((void)store.begin("../escape"), ArgumentError) << "identifiers are plain folder names";
  EXPECT_THROW((void)store.revisionDir(".hidden"), ArgumentError);
}

TEST(SafeModeClaim, TheRequestFileCountsOnceAndTheEnvironmentReadsLikeAFlag) {
  const base::TempDir support("safe");
  base::writeFileAtomically(support.path() + "/SAFE_MODE", "");
  // The first claim uses up the request file, so the second finds none and the cases below depend
  // on the environment alone.
  EXPECT_TRUE(SafeMode({}, support.path()).claim());
  EXPECT_FALSE(SafeMode({}, support.path()).claim());
  struct Case {
    std::string value;
    bool safe;
  };
  // Surrounding blanks and letter case do not matter for the words that switch it off, and an
  // empty value counts as off.
  for (const Case& c : {Case{" Off ", false}, Case{"", false}, Case{"0", false}, Case{"NO", false},
                        Case{"1", true}, Case{"yes", true}, Case{"true", true}}) {
    EXPECT_EQ(SafeMode({{"TOVIK_SAFE_MODE", c.value}}, support.path()).claim(), c.safe) << c.value;
  }
}

}  // namespace revision_store_test
}  // namespace tovik::app
