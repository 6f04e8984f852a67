/*
 * Checks that PreviewSourceIndex turns offsets into the same lines and columns as
 * previewLineColumnOf, which scans the text itself. The text comes from lambdas, so the test can
 * count reads, make one path fail and use characters wider than a byte.
 */
#include "preview_engine/client/preview_source_location.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <vector>

namespace tovik::preview_engine {
namespace {

TEST(PreviewSourceIndex, PlacesOffsetsAsTheTextScanDoesAndReadsEachDocumentOnce) {
  // Lines start at offsets 0, 4, 13 and 14; the third is empty, so 13 is both its start and its
  // line break.
  const std::string text = "App\n  Column\n\n    Text \"a\"";
  int reads = 0;
  PreviewSourceIndex sources([&](const std::string& path) -> std::string {
    ++reads;
    if (path == "gone.tovik") throw std::runtime_error("no such file");
    return text;
  });
  // Before the start, line starts, the empty line, the end and past it.
  for (const int64_t offset : {-5, 0, 3, 4, 6, 13, 14, 20, int(text.size()), 500}) {
    const auto placed = sources.lineColumnOf("main.tovik", offset);
    ASSERT_TRUE(placed) << offset;
    const PreviewLineColumn scanned = previewLineColumnOf(text, offset);
    EXPECT_EQ(placed->line, scanned.line) << offset;
    EXPECT_EQ(placed->column, scanned.column) << offset;
  }
  // Offsets count code points, as the parser does: "Привет ✓" is 8 of them and 15 bytes.
  const std::string wide = "Text \"Привет ✓\"\n  Row\n";
  PreviewSourceIndex wideSources([&](const std::string&) { return wide; });
  for (const auto& [offset, line, column] :
       std::vector<std::tuple<int64_t, int64_t, int64_t>>{{6, 1, 6}, {14, 1, 14}, {15, 1, 15}, {16, 2, 0},
                                                          {18, 2, 2}, {21, 2, 5}, {22, 3, 0}, {99, 3, 0}}) {
    const auto placed = wideSources.lineColumnOf("wide.tovik", offset);
    ASSERT_TRUE(placed) << offset;
    EXPECT_EQ(placed->line, line) << offset;
    EXPECT_EQ(placed->column, column) << offset;
    EXPECT_EQ(previewLineColumnOf(wide, offset).line, line) << offset;
    EXPECT_EQ(previewLineColumnOf(wide, offset).column, column) << offset;
  }
  EXPECT_FALSE(sources.lineColumnOf("gone.tovik", 0));
  EXPECT_FALSE(sources.lineColumnOf("gone.tovik", 3));
  // One read per path: the failed read of gone.tovik is remembered, so asking again does not retry
  // it.
  EXPECT_EQ(reads, 2);
}

}  // namespace
}  // namespace tovik::preview_engine
