/*
 * Tests the line comparison from the bottom up: splitting text into lines, finding the longest
 * common subsequence, grouping the rest into hunks, laying these out as display rows and reverting
 * a single hunk. Fixed cases settle positions and tie rules, where several shortest scripts exist.
 * Random cases compare the two search algorithms with each other, and the totals with git. The
 * random generators have fixed seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "project/diff/diff_lines.h"
#include "project/diff/diff_row.h"
#include "project/diff/lcs_pairs.h"
#include "project/diff/line_diff.h"
#include "project/tests/support/process_run.h"

namespace tovik::project {
namespace {

// Lines count from 1, so the default of -1 matches none and leaves the text unchanged.
std::string numberedLines(int count, int changedLine = -1) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += (i == changedLine ? "changed " : "line ") + std::to_string(i) + "\n";
  return text;
}

// A line break ends a line and does not start a new one, so "a" and "a\n" split alike. The
// carriage return is dropped before a line feed but kept elsewhere, as in "a\rb".
TEST(DiffLines, SplitsLinesLikeTheComparisonDoes) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"a\rb", {"a\rb"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitDiffLines(c.text), c.lines) << c.text;
}

// Since line ends are gone before the comparison, texts that differ only in them count as equal,
// although their bytes differ.
TEST(DiffLines, IdenticalAndLineEndOnlyDifferencesGiveNoHunks) {
  EXPECT_TRUE(diffLines("a\nb\n", "a\nb\n").hunks.empty());
  EXPECT_TRUE(diffLines("a\nb", "a\nb\n").hunks.empty());
  EXPECT_TRUE(diffLines("a\r\nb\r\n", "a\nb\n").hunks.empty());
  EXPECT_TRUE(unifiedDiffRows("x\ny\n", "x\ny\n").empty());
}

TEST(DiffLines, EmptyOldTextGivesOneAddingHunk) {
  const LineDiff diff = diffLines("", "a\nb\nc\n");
  ASSERT_EQ(diff.hunks.size(), 1u);
  // Hunk positions count from 0, while the line numbers of the rows below count from 1.
  EXPECT_EQ(diff.hunks[0], (DiffHunk{0, 0, {}, {"a", "b", "c"}}));
  EXPECT_EQ(diff.linesAdded, 3);
  const auto rows = unifiedDiffRows("", "a\nb\nc\n");
  ASSERT_EQ(rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i].kind, DiffRowKind::added);
    EXPECT_EQ(rows[i].newLine, i + 1);
    EXPECT_EQ(rows[i].hunk, 0);
  }
}

TEST(DiffLines, TieMovesRightSoDeletionComesFirst) {
  // "a b" against "b a": a shortest script keeps one letter; the tie rule keeps "b".
  const auto pairs = lcsPairs(std::vector<char>{'a', 'b'}, std::vector<char>{'b', 'a'},
                              [](char x, char y) { return x == y; });
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0], (IndexPair{1, 0}));
  const LineDiff diff = diffLines("a\nb\n", "b\na\n");
  ASSERT_EQ(diff.hunks.size(), 2u);
  EXPECT_EQ(diff.hunks[0], (DiffHunk{0, 0, {"a"}, {}}));
  // The new "a" belongs after the kept "b": both old lines are behind it, hence 2, and one new
  // line, hence 1.
  EXPECT_EQ(diff.hunks[1], (DiffHunk{2, 1, {}, {"a"}}));
}

// Only one line was added, yet past the size limit no search is made: all old lines count as
// removed and all new ones as added, in one hunk.
TEST(DiffLines, MoreThanTheLimitReplacesEverything) {
  const std::string big = numberedLines(20001);
  const LineDiff diff = diffLines(big, big + "extra\n");
  ASSERT_EQ(diff.hunks.size(), 1u);
  EXPECT_EQ(diff.linesRemoved, 20001);
  EXPECT_EQ(diff.linesAdded, 20002);
}

// Scripts of equal length may pair different lines, so the number of pairs is compared and not the
// pairs themselves. Each linear result must then be a valid common subsequence by itself.
TEST(DiffLines, LinearSpaceFallbackFindsAScriptOfTheSameLength) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<int> a(random() % 40), b(random() % 40);
    // With just four different values nearly every element repeats, which gives many ties and
    // crossing matches.
    for (auto& v : a) v = static_cast<int>(random() % 4);
    for (auto& v : b) v = static_cast<int>(random() % 4);
    auto eq = [&](std::size_t i, std::size_t j) { return a[i] == b[j]; };
    std::vector<IndexPair> greedy;
    // SIZE_MAX lifts the trace budget, so the greedy search must finish. Its result is ignored
    // when one side is empty, where no pairs can exist.
    ASSERT_TRUE(detail::greedyPairs(a.size(), b.size(), eq, SIZE_MAX, greedy) || a.empty() || b.empty());
    std::vector<IndexPair> linear;
    detail::MiddleSnakeDiff<decltype(eq)> snake(eq, a.size(), b.size());
    snake.run(0, a.size(), 0, b.size(), linear);
    ASSERT_EQ(linear.size(), a.empty() || b.empty() ? 0u : greedy.size());
    for (std::size_t k = 0; k < linear.size(); ++k) {
      ASSERT_EQ(a[linear[k].first], b[linear[k].second]);
      if (k > 0) {
        // Both indexes must rise strictly; otherwise an element would be used twice or two pairs
        // would cross.
        ASSERT_LT(linear[k - 1].first, linear[k].first);
        ASSERT_LT(linear[k - 1].second, linear[k].second);
      }
    }
  }
}

TEST(DiffLines, ManyDifferencesStayCorrectBeyondTheTraceBudget) {
  // Every other line differs: D is far above the trace budget, so the linear-space path runs.
  std::string oldText, newText;
  for (int i = 0; i < 6000; ++i) {
    oldText += "same " + std::to_string(i) + "\nold " + std::to_string(i) + "\n";
    newText += "same " + std::to_string(i) + "\nnew " + std::to_string(i) + "\n";
  }
  const LineDiff diff = diffLines(oldText, newText);
  EXPECT_EQ(diff.linesAdded, 6000);
  EXPECT_EQ(diff.linesRemoved, 6000);
  // The common "same" lines separate the replacements, so each of them remains a hunk of its own.
  EXPECT_EQ(diff.hunks.size(), 6000u);
}

TEST(UnifiedDiffRows, OneReplacedLineInTheMiddle) {
  const auto rows = unifiedDiffRows(numberedLines(100), numberedLines(100, 50));
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].kind, DiffRowKind::gap);
  EXPECT_EQ(rows[0].skipped, 46);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(rows[i].kind, DiffRowKind::context);
    EXPECT_EQ(rows[i].oldLine, 46 + i);
    EXPECT_EQ(rows[i].newLine, 46 + i);
  }
  EXPECT_EQ(rows[4], (DiffRow{DiffRowKind::removed, "line 50", 50, std::nullopt, 0, 0}));
  EXPECT_EQ(rows[5], (DiffRow{DiffRowKind::added, "changed 50", std::nullopt, 50, 0, 0}));
  EXPECT_EQ(rows[6].oldLine, 51);
  EXPECT_EQ(rows[8].oldLine, 53);
  EXPECT_EQ(rows[9], (DiffRow{DiffRowKind::gap, "", std::nullopt, std::nullopt, 47, -1}));
  EXPECT_EQ(diffRowKindName(rows[9].kind), "gap");
}

TEST(UnifiedDiffRows, NoGapAboveAChangeNearTheTop) {
  const auto rows = unifiedDiffRows(numberedLines(20), numberedLines(20, 5));
  ASSERT_GE(rows.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i].kind, DiffRowKind::context);
  EXPECT_EQ(rows[4].kind, DiffRowKind::removed);
}

TEST(UnifiedDiffRows, ContextBetweenTwoChanges) {
  // Returns what lies between two changed lines that have the given number of unchanged lines
  // between them: old line numbers for context, and the negated skip count for a gap.
  auto gapsBetween = [](int separation) {
    std::string oldText = numberedLines(40);
    std::string newText = numberedLines(40);
    const int first = 10, second = 10 + separation + 1;
    auto replace = [](std::string& text, int line) {
      const std::string from = "line " + std::to_string(line) + "\n";
      text.replace(text.find(from), from.size(), "changed " + std::to_string(line) + "\n");
    };
    replace(newText, first);
    replace(newText, second);
    std::vector<int> between;
    const auto rows = unifiedDiffRows(oldText, newText);
    bool inside = false;
    for (const auto& row : rows) {
      if (row.kind == DiffRowKind::added && row.newLine == first)
        inside = true;
      else if (row.kind == DiffRowKind::removed && row.oldLine == second)
        break;
      else if (inside)
        between.push_back(row.kind == DiffRowKind::gap ? -row.skipped : *row.oldLine);
    }
    return between;
  };
  EXPECT_EQ(gapsBetween(7), (std::vector<int>{11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(gapsBetween(8), (std::vector<int>{11, 12, 13, -2, 16, 17, 18}));
}

TEST(UnifiedDiffRows, StopsAtThreeHundredRowsWithAnOverflowGap) {
  std::string oldText, newText;
  for (int i = 0; i < 400; ++i) {
    oldText += "o" + std::to_string(i) + "\n";
    newText += "n" + std::to_string(i) + "\n";
  }
  // All 400 lines are replaced in one hunk, making 800 rows. The list keeps 300 and adds one gap
  // row that counts the other 500.
  const auto rows = unifiedDiffRows(oldText, newText);
  ASSERT_EQ(rows.size(), 301u);
  // 300 removed rows used up the list: none of the new lines was reached.
  EXPECT_EQ(rows[299].kind, DiffRowKind::removed);
  EXPECT_EQ(rows[300].kind, DiffRowKind::gap);
  EXPECT_EQ(rows[300].skipped, 800 - 300);
}

// The first two texts have a single hunk, so 0 is the one valid index; equal texts have none. A
// bad index gives nullopt and not the unchanged text, so callers can tell the two apart.
TEST(RevertHunk, IndexOutsideTheHunksIsAbsent) {
  EXPECT_EQ(revertHunkAt("a\n", "b\n", -1), std::nullopt);
  EXPECT_EQ(revertHunkAt("a\n", "b\n", 1), std::nullopt);
  EXPECT_EQ(revertHunkAt("a\n", "a\n", 0), std::nullopt);
}

// Lines are compared without their ends but must be put back with them: restored lines bring the
// ends of the old text, the others keep those of the new one. In "A\nb\nc" reverting hunk 0
// restores "a" alone, so the added "c" stays without a final line break.
TEST(RevertHunk, KeepsLineEndingsAndTheFinalNewlineState) {
  struct Case {
    std::string oldText, newText;
    int hunk;
    std::string expected;
  };
  const Case cases[] = {
      {"a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\n", 0, "a\r\nb\r\nc\r\n"},
      // Mixed line ends stay mixed; only the reverted hunk changes.
      {"a\nb\r\nc\nd\n", "a\nB\r\nc\nD\n", 1, "a\nB\r\nc\nd\n"},
      // A file without a final line break keeps lacking one.
      {"a\nb\nc", "a\nB\nc", 0, "a\nb\nc"},
      {"a\nb", "a\nb\nc", 0, "a\nb"},
      {"a\nb\n", "A\nb\nc", 0, "a\nb\nc"},
      {"a\n", "", 0, "a\n"},
      {"", "a\n", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(revertHunkAt(c.oldText, c.newText, c.hunk), c.expected) << c.newText;
  }
}

// Totals of a shortest edit script are fixed, so they must equal git's minimal diff.
TEST(DiffLinesPeer, TotalsAgreeWithGitMinimalNumstat) {
  if (!testing::programExists("/usr/bin/git")) GTEST_SKIP() << "git is not installed";
  testing::TempDir dir;
  std::mt19937 random(2024);
  const char* words[] = {"alpha", "beta", "gamma", "delta", "", "}", "{", "return x;"};
  for (int round = 0; round < 12; ++round) {
    std::vector<std::string> oldLines;
    const int count = 20 + static_cast<int>(random() % 300);
    // Eight words with five digits give at most 40 different lines, so longer texts repeat many of
    // them and the comparison has real choices to make.
    for (int i = 0; i < count; ++i) oldLines.push_back(words[random() % 8] + std::to_string(random() % 5));
    std::vector<std::string> newLines = oldLines;
    const int edits = 1 + static_cast<int>(random() % 30);
    for (int e = 0; e < edits; ++e) {
      // The position may equal the size, which lets an insertion append at the end. Erasing and
      // replacing have to skip that position.
      const std::size_t at = random() % (newLines.size() + 1);
      switch (random() % 3) {
        case 0:
          newLines.insert(newLines.begin() + static_cast<std::ptrdiff_t>(at), "inserted" + std::to_string(e));
          break;
        case 1:
          if (at < newLines.size()) newLines.erase(newLines.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        default:
          if (at < newLines.size()) newLines[at] = words[random() % 8];
      }
    }
    std::string oldText, newText;
    for (const auto& l : oldLines) oldText += l + "\n";
    for (const auto& l : newLines) newText += l + "\n";
    testing::writeFile(dir.path() / "old.txt", oldText);
    testing::writeFile(dir.path() / "new.txt", newText);
    // With --no-index git exits with 1 when the files differ, so the exit code says nothing about
    // success here.
    const auto result = testing::runProcess(
        {"git", "diff", "--no-index", "--minimal", "--numstat", "old.txt", "new.txt"}, dir.path().string());
    ASSERT_TRUE(result.has_value());
    const LineDiff diff = diffLines(oldText, newText);
    int added = 0, removed = 0;
    // numstat starts its line with the added and removed counts. Equal files produce no output,
    // which leaves both at 0.
    std::istringstream(result->out) >> added >> removed;
    EXPECT_EQ(diff.linesAdded, added) << "round " << round;
    EXPECT_EQ(diff.linesRemoved, removed) << "round " << round;
  }
}

}  // namespace
}  // namespace tovik::project
