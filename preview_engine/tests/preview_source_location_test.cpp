#include "preview_engine/client/preview_source_location.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovik::preview_engine {
namespace {

TEST(PreviewSourceIndex, PlacesOffsetsAsTheTextScanDoesAndReadsEachDocumentOnce) {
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
  EXPECT_FALSE(sources.lineColumnOf("gone.tovik", 0));
  EXPECT_FALSE(sources.lineColumnOf("gone.tovik", 3));
  EXPECT_EQ(reads, 2);
}

}  // namespace
}  // namespace tovik::preview_engine
