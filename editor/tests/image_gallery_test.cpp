// The picture viewer's layout rules: where a picture stands and what its caption says.
#include "editor/widgets/image_gallery/image_gallery.h"

#include <gtest/gtest.h>

namespace tovik::editor {
namespace {

TEST(ImageGalleryLayout, PicturesFitTheAreaLargerOrSmallerAndCentred) {
  struct Case {
    std::optional<quillon::Size> picture;
    quillon::Rect expected;
  };
  const quillon::Size area{800, 600};
  const Case cases[] = {
      {quillon::Size{400, 150}, quillon::Rect::fromLTWH(0, 150, 800, 300)},    // enlarged to the width
      {quillon::Size{1000, 2000}, quillon::Rect::fromLTWH(250, 0, 300, 600)},  // reduced to the height
      {std::nullopt, quillon::Rect::fromLTWH(0, 0, 800, 600)},                 // size not known yet
      {quillon::Size{0, 100}, quillon::Rect::fromLTWH(0, 0, 800, 600)},        // a side of 0
  };
  for (const Case& c : cases) {
    const quillon::Rect rect = galleryImageRect(area, c.picture);
    EXPECT_DOUBLE_EQ(rect.left, c.expected.left);
    EXPECT_DOUBLE_EQ(rect.top, c.expected.top);
    EXPECT_DOUBLE_EQ(rect.width(), c.expected.width());
    EXPECT_DOUBLE_EQ(rect.height(), c.expected.height());
  }
}

TEST(ImageGalleryLayout, TheCaptionJoinsTheTitleAndThePosition) {
  EXPECT_EQ(galleryCaption("", 0, 1), "");
  EXPECT_EQ(galleryCaption("after", 0, 1), "after");
  EXPECT_EQ(galleryCaption("", 1, 3), "2 / 3");
  EXPECT_EQ(galleryCaption("after", 1, 3), "after  \u00B7  2 / 3");
}

}  // namespace
}  // namespace tovik::editor
