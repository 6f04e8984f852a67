#include "editor/preview/panel/runtime_issue_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/source/source_map.h"
#include "editor/preview/panel/previewable_text_check.h"
#include "base/text/utf8.h"

namespace tovik::editor {
namespace runtime_issue_lines_test {

// Every offset of the text, and a few outside it, on the line the analysis' own table gives.
void expectLinesOfSourceMap(const std::string& name, const std::string& text) {
  const RuntimeIssueLines lines("main.tovik", std::make_shared<const std::string>(text));
  const analysis::SourceMap map = analysis::SourceMap::fromString(text);
  const auto units = static_cast<std::int64_t>(map.offsets().utf16Length());
  for (std::int64_t offset = -2; offset <= units + 2; ++offset)
    ASSERT_EQ(lines.lineAt(offset), map.locationForOffset(offset).line) << name << " at " << offset;
}

TEST(RuntimeIssueLines, FindTheLineOfEveryOffsetAsTheSourceMapDoes) {
  // A long line of two-byte letters and emoji crosses the marks away from any line start.
  std::string crossing;
  for (int i = 0; i < 3000; ++i) crossing += i % 7 == 0 ? "\xF0\x9F\x98\x80" : "\xD0\xB6";
  std::string manyLines;
  for (int i = 0; i < 800; ++i) manyLines += "Text \"" + std::to_string(i) + "\"\n";
  const struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"one line", "Column"},
      {"line feeds, a carriage return and a trailing feed", "Column\r\n  Text \"a\"\n\n  Row\n"},
      {"letters beyond the basic plane", "\xF0\x9F\x98\x80\n\xD0\xB6\xF0\x9F\x98\x80\nText"},
      {"a byte that is no text", "a\xFF\nb\n"},
      {"a long line across marks", "Column\n" + crossing + "\nText\n" + crossing},
      {"many short lines across marks", manyLines},
  };
  for (const Case& c : cases) expectLinesOfSourceMap(c.name, c.text);
}

// Lines that follow a text through edits find every line as lines made afresh for it do.
TEST(RuntimeIssueLines, FollowingAnEditFindsTheLinesOfTheEditedText) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += i % 5 == 0 ? "  Text \"\xD0\xB6\xF0\x9F\x98\x80\"\n" : "  Row gap: 4\n";
  const std::string inserts[] = {"x", "\n", "\xF0\x9F\x98\x80", "Row\nText\n", std::string(9000, 'y'), ""};
  RuntimeIssueLines lines("main.tovik", std::make_shared<const std::string>(text));
  std::uint32_t seed = 3;
  const auto next = [&seed](std::size_t below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::size_t>(seed >> 8) % below;
  };
  for (int edit = 0; edit < 40; ++edit) {
    // At a code point's start: a place inside a letter's bytes is no edit a text field makes.
    std::size_t at = next(text.size() + 1);
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    std::size_t end = std::min(text.size(), at + (edit % 4 == 0 ? next(6000) : next(3)));
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    text.replace(at, end - at, inserts[edit % 6]);
    lines.follow(std::make_shared<const std::string>(text));
    const RuntimeIssueLines fresh("main.tovik", std::make_shared<const std::string>(text));
    const auto units = static_cast<std::int64_t>(base::utf16Length(text));
    for (std::int64_t offset = -1; offset <= units + 1; offset += 1 + static_cast<std::int64_t>(next(97)))
      ASSERT_EQ(lines.lineAt(offset), fresh.lineAt(offset)) << "edit " << edit << " at " << offset;
    ASSERT_EQ(lines.lineAt(units), fresh.lineAt(units)) << "edit " << edit;
  }
}

// Lines that follow the editor's own account of each edit (where the texts begin and end alike)
// find every line as lines made afresh do; an account of other texts is not taken for this one.
TEST(RuntimeIssueLines, FollowingTheEditorsAccountOfAnEditFindsTheLinesOfTheEditedText) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += i % 5 == 0 ? "  Text \"\xD0\xB6\xF0\x9F\x98\x80\"\n" : "  Row gap: 4\n";
  auto shared = std::make_shared<const std::string>(text);
  RuntimeIssueLines lines("main.tovik", shared);
  const std::string inserts[] = {"x", "\n", "\xF0\x9F\x98\x80", "Row\nText\n", ""};
  for (int edit = 0; edit < 25; ++edit) {
    std::size_t at = (edit * 7919u) % text.size();
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    std::size_t end = std::min(text.size(), at + (edit % 5 == 4 ? 3 : 0));
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    text.replace(at, end - at, inserts[edit % 5]);
    auto next = std::make_shared<const std::string>(text);
    const std::size_t shorter = std::min(shared->size(), next->size());
    std::size_t prefix = 0, suffix = 0;
    while (prefix < shorter && (*shared)[prefix] == (*next)[prefix]) ++prefix;
    while (suffix < shorter - prefix && (*shared)[shared->size() - 1 - suffix] == (*next)[next->size() - 1 - suffix])
      ++suffix;
    // Every third account names another text as the one before: it is not this edit's.
    const auto other = std::make_shared<const std::string>(*shared);
    lines.follow(next, TextChange{edit % 3 == 2 ? other : shared, next, prefix, suffix});
    shared = next;
    const RuntimeIssueLines fresh("main.tovik", shared);
    const auto units = static_cast<std::int64_t>(base::utf16Length(text));
    for (std::int64_t offset = -1; offset <= units + 1; offset += 1 + (offset + 1) * 31 % 89)
      ASSERT_EQ(lines.lineAt(offset), fresh.lineAt(offset)) << "edit " << edit << " at " << offset;
  }
}

}  // namespace runtime_issue_lines_test
}  // namespace tovik::editor

namespace tovik::editor {
namespace runtime_issue_lines_test {

// The check that reads only what changed answers as a read of the whole text does, through
// edits that break a letter's bytes, add a NUL and mend them again.
TEST(PreviewableTextCheck, AnswersAsTheWholeTextsCheckThroughEdits) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += i % 3 == 0 ? "Text \"\xD0\xB6\xF0\x9F\x98\x80\"\n" : "Row gap: 4\n";
  const std::string inserts[] = {"x", "\xF0\x9F", "\x98\x80", std::string(1, '\0'), "\xD0\xB6", "", "\xFF", "ok\n"};
  PreviewableTextCheck check;
  std::uint32_t seed = 11;
  const auto next = [&seed](std::size_t below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::size_t>(seed >> 8) % below;
  };
  int refused = 0;
  // Held as the panel's last rendered texts hold it, so the next check reads only the change.
  std::shared_ptr<const std::string> previous;
  for (int edit = 0; edit < 300; ++edit) {
    const std::size_t at = next(text.size() + 1);
    const std::size_t end = std::min(text.size(), at + next(4));
    text.replace(at, end - at, inserts[next(8)]);
    const auto shared = std::make_shared<const std::string>(text);
    const bool whole = previewableText(text);
    ASSERT_EQ(check(shared), whole) << "edit " << edit;
    refused += whole ? 0 : 1;
    previous = shared;
    // A text found unfit is mended now and then, so later edits start from a fit one again.
    if (!whole && next(3) == 0) {
      text.clear();
      for (int i = 0; i < 2000; ++i) text += "Row gap: 4\n";
    }
  }
  EXPECT_GT(refused, 0);
}

}  // namespace runtime_issue_lines_test
}  // namespace tovik::editor
