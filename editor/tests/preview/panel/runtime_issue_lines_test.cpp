#include "editor/preview/panel/runtime_issue_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/source/source_map.h"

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

}  // namespace runtime_issue_lines_test
}  // namespace tovik::editor
