/*
 * Checks that FrameFindingLocator, which remembers what it has read, gives the same answers as the
 * one-shot locateFrameFinding. A counting reader over an in-memory map shows how often each path
 * is really read.
 */
#include "editor/core/diagnostics/frame_finding_locator.h"

#include <gtest/gtest.h>

#include <map>

namespace tovik::editor {
namespace {

// A frame of a hostile document has a finding on many of its rows: each file is read once, and
// every finding lands where locateFrameFinding puts it.
TEST(FrameFindingLocator, ReadsEachFileOnceForAllTheFindingsOfAFrame) {
  std::string big = "Column\n";
  for (int row = 0; row < 2000; ++row) big += "  Text \"row\"\n    size: 12\n";
  const std::map<std::string, std::string> sources = {{"/work/p/tovik/home.tovik", big},
                                                      {"/work/p/tovik/a/page.tovik", "Row\n  gap: 1\n"}};
  std::map<std::string, int> reads;
  const IssueSourceReader read = [&](const std::string& path) -> std::optional<std::string> {
    ++reads[path];
    auto found = sources.find(path);
    return found == sources.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
  const std::vector<std::string> files = {"/work/p/tovik/home.tovik", "/work/p/tovik/a/page.tovik"};
  FrameFindingLocator locator(files, read, "/work/p");
  // The step of 97 spreads the comparison over the whole text without testing each offset.
  for (std::int64_t offset = 0; offset < std::int64_t(big.size()); offset += 97) {
    EXPECT_EQ(locator.locate("tovik/home.tovik", offset),
              locateFrameFinding(files, read, "/work/p", "tovik/home.tovik", offset))
        << offset;
  }
  // A leading slash and a missing extension still resolve. Offset 6 lies in the "gap" row, yet the
  // line given is 0, that of its element Row.
  EXPECT_EQ(locator.locate("/tovik/a/page", 6), (std::pair<std::optional<std::string>, std::optional<std::int64_t>>{
                                                    "tovik/a/page.tovik", 0}));
  EXPECT_EQ(locator.locate("tovik/missing.tovik", 3).second, std::nullopt);
  // The one-shot calls above read through the same callback, so counting restarts with a fresh
  // locator.
  reads.clear();
  FrameFindingLocator counted(files, read, "/work/p");
  for (std::int64_t offset = 0; offset < 4000; ++offset) (void)counted.locate("tovik/home.tovik", offset);
  (void)counted.locate("tovik/missing.tovik", 1);
  (void)counted.locate("tovik/missing.tovik", 2);
  EXPECT_EQ(reads["/work/p/tovik/home.tovik"], 1);
  // A failed read is remembered too: two lookups, one attempt.
  EXPECT_EQ(reads["/work/p/tovik/missing.tovik"], 1);
}

}  // namespace
}  // namespace tovik::editor
