#include "editor/widgets/code_editor/completion_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/completion/completion_scope.h"
#include "base/text/utf8.h"
#include "editor/widgets/code_editor/line_list.h"

namespace tovik::editor {
namespace completion_text_test {

// A root that wraps a wrapper of many screens, with a reference and non-ASCII text in them.
std::string wrappedText(int screens) {
  std::string text = "Column\n  Box\n";
  for (int i = 0; i < screens; ++i) {
    text += "    Row\n      Text \"é " + std::to_string(i) + "\"\n\n      Text $title\n";
  }
  return text + "Tail";
}

// The whole text's offset of a position as the editor counts it: UTF-16 units of the lines before
// it, their line breaks, and the column within the line's length.
std::int64_t wholeOffset(const LineList& lines, DocPosition position) {
  std::int64_t offset = 0;
  for (int i = 0; i < position.line; ++i)
    offset += std::int64_t(base::utf16Length(lines.at(std::size_t(i)))) + 1;
  return offset + std::min<std::int64_t>(
                      position.column, std::int64_t(base::utf16Length(lines.at(std::size_t(position.line)))));
}

// Gathered on a worker from the joined text or from a copy of the lines, the completion's text
// is the one the loop gathers from the lines: the cursor's scope, or the whole text where the
// scope cannot be told.
TEST(CompletionText, TheJoinedTextGivesTheScopeOrTheWholeTextTheLinesGive) {
  const std::string text = wrappedText(300);
  const LineList lines = LineList::fromText(text);
  const auto lineAt = [&lines](std::size_t i) { return lines.at(i); };
  struct Case {
    const char* name;
    DocPosition position;
    bool scoped;
  };
  const std::vector<Case> cases = {
      {"the root's line", {0, 3}, true},
      {"the wrapper's line", {1, 4}, true},
      {"a leaf line past non-ASCII text", {3, 9}, true},
      {"a reference, which needs the whole text", {5, 12}, true},
      {"a column past the line's end", {2, 40}, true},
      {"the whole text asked for", {7, 6}, false},
      {"the last line", {int(lines.size()) - 1, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CompletionText gathered = completionTextOf(text, c.position, c.scoped);
    const CompletionText fromLines = completionTextOf(lines, c.position, c.scoped);
    EXPECT_EQ(fromLines.text, gathered.text);
    EXPECT_EQ(fromLines.offset, gathered.offset);
    const std::optional<analysis::CompletionScope> scope =
        c.scoped ? analysis::completionScopeAt(lineAt, lines.size(), std::size_t(c.position.line),
                                               std::size_t(c.position.column))
                 : std::nullopt;
    if (scope) {
      EXPECT_EQ(gathered.text, scope->text);
      EXPECT_EQ(gathered.offset, scope->offset);
    } else {
      EXPECT_EQ(gathered.text, text);
      EXPECT_EQ(gathered.offset, wholeOffset(lines, c.position));
    }
  }
}

TEST(CompletionText, ALineNestsMoreThanALimitOnlyWithThatManyLinesUnderIt) {
  const LineList lines = LineList::fromText(wrappedText(400));
  EXPECT_TRUE(completionScopeNestsMoreThan(lines, 0, 1000)) << "the root wraps 1,201 lines";
  EXPECT_TRUE(completionScopeNestsMoreThan(lines, 1, 1000)) << "so does the wrapper, blank lines aside";
  EXPECT_FALSE(completionScopeNestsMoreThan(lines, 1, 1200));
  EXPECT_FALSE(completionScopeNestsMoreThan(lines, 2, 2)) << "a row holds two lines";
  EXPECT_TRUE(completionScopeNestsMoreThan(lines, 2, 1));
  EXPECT_FALSE(completionScopeNestsMoreThan(lines, 3, 0)) << "a leaf";
  EXPECT_FALSE(completionScopeNestsMoreThan(lines, lines.size(), 0));
}

}  // namespace completion_text_test
}  // namespace tovik::editor
