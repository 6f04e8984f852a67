/*
 * Checks that PreviewSources finds the 1-based line of an offset in a stored text, and that
 * replacing or clearing texts leaves no old lines behind.
 */
#include "preview_engine/client/preview_sources.h"

#include <gtest/gtest.h>

namespace tovik::preview_engine {
namespace preview_sources_test {

TEST(PreviewSourcesLines, AnOffsetIsOnTheLineThatHoldsIt) {
  PreviewSources sources;
  sources.set("/p/a.tovik", "A\nBB\n\nC");
  struct Case {
    std::int64_t offset;
    std::optional<std::int64_t> line;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{4, 2}, Case{5, 3}, Case{6, 4}, Case{7, 4},
                        Case{8, std::nullopt}, Case{-1, std::nullopt}}) {
    EXPECT_EQ(sources.lineOf("/p/a.tovik", c.offset), c.line) << "offset " << c.offset;
  }
  EXPECT_EQ(sources.lineOf("/p/other.tovik", 0), std::nullopt);
}

TEST(PreviewSourcesLines, ANewTextOfAFileAnswersWithItsOwnLines) {
  PreviewSources sources;
  sources.set("/p/a.tovik", "A\nB\nC\n");
  ASSERT_EQ(sources.lineOf("/p/a.tovik", 4), 3);
  sources.set("/p/a.tovik", "ABCD\n");
  EXPECT_EQ(sources.lineOf("/p/a.tovik", 4), 1);
  EXPECT_EQ(sources.lineOf("/p/a.tovik", 5), 2);
  sources.clear();
  EXPECT_EQ(sources.lineOf("/p/a.tovik", 0), std::nullopt);
}

}  // namespace preview_sources_test
}  // namespace tovik::preview_engine
