/*
 * Tests two ways of handling diverged files: reading conflict markers out of text, and merging
 * JSON key by key. The marker parser is checked on handwritten text and then on files that a real
 * git merge leaves behind. The key merge compares both sides with a common base, which may be
 * absent, and reports the merged value, the conflicting keys and how many keys each side changed.
 * Nested keys appear in the conflict list as one flat string, joined by a separator.
 */
#include <gtest/gtest.h>

#include "project/merge/conflict_proposal.h"
#include "project/merge/conflict_region.h"
#include "project/merge/key_merge.h"
#include "project/tests/support/process_run.h"

namespace tovik::project {
namespace {

TEST(ConflictMarkers, ReadsRegionsWithAndWithoutAncestor) {
  // The second region uses CRLF line ends, bare markers and an ancestor section with no lines in
  // it.
  const std::string text =
      "top\n<<<<<<< HEAD\nmine\n=======\nyours\n>>>>>>> branch\nmiddle\n"
      "<<<<<<<\r\nm1\r\nm2\r\n|||||||\r\n=======\r\nt1\r\n>>>>>>>\r\n";
  const auto regions = parseConflictMarkers(text);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0], (ConflictRegion{"mine", "yours", std::nullopt}));
  // Marker lines are recognised despite the trailing \r, but content keeps its \r, and only the
  // last \n of a side is removed. An empty ancestor section gives an empty string, while nullopt
  // means there was no such section.
  EXPECT_EQ(regions[1], (ConflictRegion{"m1\r\nm2\r", "t1\r", std::string()}));
}

TEST(ConflictMarkers, MarkerShapesAndMisplacedMarkers) {
  // Eight "<" is not a marker; a second separator or a start inside a region is content.
  const std::string text = "<<<<<<<<\n<<<<<<< a\nx\n<<<<<<< nested\n=======\ny\n=======\n|||||||\n>>>>>>>\n";
  const auto regions = parseConflictMarkers(text);
  ASSERT_EQ(regions.size(), 1u);
  // The first separator after "x" and the nested start switches to theirs. From there the second
  // ======= and the ||||||| are ordinary text until >>>>>>> closes the region.
  EXPECT_EQ(regions[0], (ConflictRegion{"x\n<<<<<<< nested", "y\n=======\n|||||||", std::nullopt}));
}

TEST(ConflictMarkers, UnfinishedRegionIsDropped) {
  // The text ends before the second region closes. That region is discarded, and the finished one
  // before it is still returned.
  const auto regions = parseConflictMarkers("<<<<<<<\na\n=======\nb\n>>>>>>>\n<<<<<<<\nc\n=======\n");
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].ours, "a");
}

// Runs git commands in a temporary folder and reads or writes the single file f.txt there. The
// folder belongs to the caller's TempDir, which must outlive this object.
class GitRepo {
 public:
  explicit GitRepo(const testing::TempDir& dir) : dir_(dir.path().string()) {}
  bool git(std::vector<std::string> args) {
    // Git takes -c options ahead of the subcommand, hence the insertion at the front. They fix the
    // identity, branch name and signing, so commits work without any user configuration.
    args.insert(args.begin(), {"git", "-c", "user.name=Test", "-c", "user.email=test@example.com", "-c",
                               "init.defaultBranch=main", "-c", "commit.gpgsign=false"});
    auto result = testing::runProcess(args, dir_);
    // A process that could not be run and one that exits with an error both count as false.
    return result && result->exitCode == 0;
  }
  void write(const std::string& text) { testing::writeFile(std::filesystem::path(dir_) / "f.txt", text); }
  std::string read() { return testing::readFile(std::filesystem::path(dir_) / "f.txt"); }

 private:
  std::string dir_;
};

TEST(ConflictMarkersPeer, ParsesConflictsThatGitMergeWrites) {
  if (!testing::programExists("/usr/bin/git")) GTEST_SKIP() << "git is not installed";
  for (const std::string style : {"merge", "diff3"}) {
    // Each style gets a fresh repository, because the previous round ends in the middle of a
    // conflicted merge.
    testing::TempDir dir;
    GitRepo repo(dir);
    ASSERT_TRUE(repo.git({"init", "-q"}));
    // Both sides edit lines two and seven. The unchanged lines between them keep the edits apart,
    // so git reports two regions and not one.
    repo.write("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\n");
    ASSERT_TRUE(repo.git({"add", "f.txt"}));
    ASSERT_TRUE(repo.git({"commit", "-q", "-m", "base"}));
    ASSERT_TRUE(repo.git({"checkout", "-q", "-b", "other"}));
    repo.write("one\nTWO theirs\nthree\nfour\nfive\nsix\nSEVEN theirs\nextra\neight\n");
    ASSERT_TRUE(repo.git({"commit", "-q", "-am", "theirs"}));
    ASSERT_TRUE(repo.git({"checkout", "-q", "main"}));
    repo.write("one\ntwo ours\nthree\nfour\nfive\nsix\nseven ours\neight\n");
    ASSERT_TRUE(repo.git({"commit", "-q", "-am", "ours"}));
    // The merge has to fail, since git exits with a non-zero code on conflicts. The style option
    // lands after the helper's own -c options and still before the subcommand.
    EXPECT_FALSE(repo.git({"-c", "merge.conflictStyle=" + style, "merge", "-q", "other"}));
    const auto regions = parseConflictMarkers(repo.read());
    ASSERT_EQ(regions.size(), 2u) << repo.read();
    EXPECT_EQ(regions[0].ours, "two ours");
    EXPECT_EQ(regions[0].theirs, "TWO theirs");
    EXPECT_EQ(regions[1].ours, "seven ours");
    // The added line directly follows the changed one, so it belongs to the same region.
    EXPECT_EQ(regions[1].theirs, "SEVEN theirs\nextra");
    if (style == "diff3") {
      EXPECT_EQ(regions[0].base, "two");
      EXPECT_EQ(regions[1].base, "seven");
    } else {
      EXPECT_EQ(regions[0].base, std::nullopt);
    }
  }
}

// Builds the flat form of a nested key, as it appears in the conflict list.
std::string sep(std::string a, std::string b) { return a + kFlatKeySeparator + b; }

TEST(KeyMerge, SettlesKeysThatOnlyOneSideChanged) {
  // One version adds c and the other changes a from 1 to 10. No key was changed by both, so the
  // merge is complete and holds both edits.
  const auto proposal = proposeMerge(R"({"a": 1, "b": 2})", R"({"a": 1, "b": 2, "c": 3})", "data/x.json",
                                     R"({"a": 10, "b": 2})");
  ASSERT_TRUE(proposal);
  EXPECT_TRUE(proposal->isComplete());
  EXPECT_EQ(proposal->oursChanged, 1);
  EXPECT_EQ(proposal->theirsChanged, 1);
  EXPECT_EQ(proposal->mergedText, "{\n  \"a\": 10,\n  \"b\": 2,\n  \"c\": 3\n}\n");
}

TEST(KeyMerge, DecisionTable) {
  struct Case {
    const char* base;
    const char* ours;
    const char* theirs;
    const char* merged;
    std::vector<std::string> conflicts;
    int oursChanged, theirsChanged;
  };
  // Counts are per leaf key. In the last row our side adds a/c, which is 1 change. Their side
  // removes a/b and adds a plain a, which is 2. Both a and a/c are conflicts because a cannot be a
  // value and an object at once, while a/b is a deletion that our side never touched.
  const Case cases[] = {
      // Same new value on both sides: clean, both counted.
      {R"({"k": 1})", R"({"k": 2})", R"({"k": 2})", R"({"k": 2})", {}, 1, 1},
      // We delete what they change: conflict, their value kept.
      {R"({"k": 1})", R"({})", R"({"k": 3})", R"({"k": 3})", {"k"}, 1, 1},
      // We change what they delete: conflict, our value kept.
      {R"({"k": 1})", R"({"k": 2})", R"({})", R"({"k": 2})", {"k"}, 1, 1},
      // Both delete: clean, no entry.
      {R"({"k": 1, "x": 0})", R"({"x": 0})", R"({"x": 0})", R"({"x": 0})", {}, 1, 1},
      // Nested values merge key by key; an empty object is a leaf.
      {R"({"n": {"a": 1, "b": 1}, "e": {}})",
       R"({"n": {"a": 2, "b": 1}, "e": {}})",
       R"({"n": {"a": 1, "b": 3}, "e": []})",
       R"({"n": {"a": 2, "b": 3}, "e": []})",
       {},
       1,
       2},
      // Lists compare as a whole, objects regardless of key order.
      {R"({"l": [1, 2], "o": {"p": {"x": 1, "y": 2}}})",
       R"({"l": [1, 2, 3], "o": {"p": {"y": 2, "x": 1}}})",
       R"({"l": [1, 2], "o": {"p": {"x": 1, "y": 2}}})",
       R"({"l": [1, 2, 3], "o": {"p": {"y": 2, "x": 1}}})",
       {},
       1,
       0},
      // One side turns a value into an object, the other sets a value: a conflict, not a loss.
      {R"({})", R"({"a": {"b": 1}})", R"({"a": 2})", R"({"a": 2})", {"a", sep("a", "b")}, 1, 1},
      {R"({"a": {"b": 1}})",
       R"({"a": {"b": 1, "c": 2}})",
       R"({"a": 5})",
       R"({"a": 5})",
       {"a", sep("a", "c")},
       1,
       2},
  };
  for (const auto& c : cases) {
    const auto result = mergeJsonTextByKey(std::string(c.base), c.ours, c.theirs);
    ASSERT_TRUE(result) << c.ours;
    EXPECT_EQ(result->merged, base::parseJson(c.merged)) << c.ours << " / " << c.theirs;
    EXPECT_EQ(result->conflicts, c.conflicts) << c.ours << " / " << c.theirs;
    EXPECT_EQ(result->oursChanged, c.oursChanged) << c.ours;
    EXPECT_EQ(result->theirsChanged, c.theirsChanged) << c.ours;
  }
}

TEST(KeyMerge, AbsentBaseCountsEveryKeyAsChanged) {
  // Without a base both keys count as new on each side, giving 2 and 2. Equal values still agree,
  // so only "diff" is a conflict.
  const auto result =
      mergeJsonTextByKey(std::nullopt, R"({"same": 1, "diff": 1})", R"({"same": 1, "diff": 2})");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->oursChanged, 2);
  EXPECT_EQ(result->theirsChanged, 2);
  EXPECT_EQ(result->conflicts, std::vector<std::string>{"diff"});
}

TEST(KeyMerge, TheirNewKeyKeepsItsPlaceBetweenSharedKeys) {
  // Their key "new" is placed after "mine" and ahead of the shared key "z", not appended at the
  // end.
  const auto result = mergeJsonTextByKey(std::string(R"({"a": 1, "z": 1})"), R"({"a": 1, "mine": 0, "z": 1})",
                                         R"({"a": 1, "new": 2, "z": 1})");
  ASSERT_TRUE(result);
  std::vector<std::string> keys;
  for (auto it = result->merged.begin(); it != result->merged.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "mine", "new", "z"}));
}

TEST(KeyMerge, OnlyJsonObjectsOfMergeableFilesGiveAProposal) {
  // Both texts must be JSON objects and the file name must end in .json or .arb in any letter
  // case. A bare "json" has no extension and is refused.
  EXPECT_FALSE(proposeMerge(std::nullopt, "[1]", "a.json", "{}"));
  EXPECT_FALSE(proposeMerge(std::nullopt, "{", "a.json", "{}"));
  EXPECT_FALSE(proposeMerge(std::nullopt, "{}", "a.yaml", "{}"));
  EXPECT_TRUE(proposeMerge(std::nullopt, "{}", "data/strings/app_ru.ARB", "{}"));
  EXPECT_TRUE(isKeyMergeable("dir.v2\\Strings.Json"));
  EXPECT_FALSE(isKeyMergeable("json"));
}

TEST(KeyMerge, ConflictsSortByUtf16Units) {
  // U+FF5E sorts after U+1F600 by code points but before it by UTF-16 units.
  const auto result =
      mergeJsonTextByKey(std::nullopt, R"({"😀": 1, "～": 1, "a": 1})", R"({"😀": 2, "～": 2, "a": 2})");
  ASSERT_TRUE(result);
  // In UTF-16 the emoji starts with the surrogate 0xD83D, which is below 0xFF5E, so it comes
  // first.
  EXPECT_EQ(result->conflicts, (std::vector<std::string>{"a", "😀", "～"}));
}

}  // namespace
}  // namespace tovik::project
