/*
 * Turns a picture comparison into a gtest result whose message explains a failure. The checks run
 * in a fixed order: an empty picture fails first, then update mode writes and returns, and the
 * stored PNG is loaded after that.
 */
#include "render/tests/picture_compare.h"

#include <cstdlib>
#include <filesystem>

namespace tovik::render::testing {

::testing::AssertionResult matchesReviewedPicture(const quillon::Image& actual, const std::string& relativePath,
                                                  PictureTolerance tolerance) {
  const std::filesystem::path path = std::filesystem::path(TOVIK_TEST_DATA_DIR) / relativePath;
  // Comes before update mode, so an empty render cannot replace a reviewed picture.
  if (actual.isNull()) return ::testing::AssertionFailure() << relativePath << ": nothing was rendered";
  // The variable's presence is what counts: a value of 0 also turns rewriting on.
  if (std::getenv("TOVIK_UPDATE_PICTURES")) {
    std::filesystem::create_directories(path.parent_path());
    if (!actual.writePng(path.string())) return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess() << "rewrote " << path;
  }
  const std::optional<quillon::Image> expected = quillon::loadImageFile(path.string());
  if (!expected) return ::testing::AssertionFailure() << "missing reviewed picture " << path;
  const double differing = quillon::imageDifference(actual, *expected, tolerance.channel);
  if (differing <= tolerance.differingPixels) return ::testing::AssertionSuccess();
  // Flattened so that pictures of different folders do not overwrite each other.
  std::string flat = relativePath;
  // "page/material_scaffold.png" ends up as "actual-page-material_scaffold.png".
  for (char& c : flat) {
    if (c == '/') c = '-';
  }
  const std::filesystem::path out = std::filesystem::temp_directory_path() / ("actual-" + flat);
  (void)actual.writePng(out.string());
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  // The difference is a fraction, so 0.0123 is shown as 1.23%.
  failure << relativePath << ": " << differing * 100 << "% of pixels differ";
  // Sizes are added when they differ, to tell a layout change from a drawing change.
  if (actual.width() != expected->width() || actual.height() != expected->height()) {
    failure << " (size " << actual.width() << "x" << actual.height() << ", reviewed " << expected->width() << "x"
            << expected->height() << ")";
  }
  return failure << "; actual picture at " << out;
}

}  // namespace tovik::render::testing
