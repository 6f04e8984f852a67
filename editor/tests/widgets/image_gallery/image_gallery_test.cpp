// The picture viewer's layout rules: where a picture stands and what its caption says.
#include "editor/widgets/image_gallery/image_gallery.h"
#include "editor/widgets/image_gallery/tool_picture_viewer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/screenshot_saver.h"
#include "editor/tests/dialog_page_fixture.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/painting/image.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/interaction/interactive_viewer.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

TEST(ImageGalleryLayout, PicturesFitTheAreaLargerOrSmallerAndCentred) {
  struct Case {
    std::optional<quillon::Size> picture;
    quillon::Rect expected;
  };
  const quillon::Size area{800, 600};
  // The scale is the smaller of the two side ratios. 400 by 150 takes min(2, 4) = 2 and becomes
  // 800 by 300, with (600 - 300) / 2 = 150 above it. 1000 by 2000 takes min(0.8, 0.3) = 0.3 and
  // becomes 300 by 600, with 250 to its left. A missing size or a side of 0 gives no usable ratio,
  // so the whole area is returned.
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
  // The index counts from 0 but is shown from 1, so index 1 of 3 reads "2 / 3". A single picture
  // shows no position, and the dot appears only when there is a title and a position to part.
  EXPECT_EQ(galleryCaption("", 0, 1), "");
  EXPECT_EQ(galleryCaption("after", 0, 1), "after");
  EXPECT_EQ(galleryCaption("", 1, 3), "2 / 3");
  EXPECT_EQ(galleryCaption("after", 1, 3), "after  \u00B7  2 / 3");
}

}  // namespace
}  // namespace tovik::editor

namespace tovik::editor {
namespace image_gallery_save_test {

using dialog_page_fixture::DialogPage;

// Reads the messages from the Tooltip views themselves, so no pointer has to hover. They come in
// tree order, which lets a test check the order of the buttons too. The cast holds because
// elementsOf picks elements by that view type.
std::vector<std::string> tipsOf(quillon::Element& root) {
  std::vector<std::string> tips;
  for (quillon::Element* tip : quillon::testing::elementsOf<quillon::Tooltip>(root))
    tips.push_back(static_cast<const quillon::Tooltip&>(tip->view()).message);
  return tips;
}

// The viewer over a page under the studio's Russian texts, saving to a folder of the test.
TEST(ImageGallerySave, TheSaveButtonsTipAndItsSnackBarSpeakTheStudiosLanguage) {
  DialogPage at({800, 600}, "ru");
  base::TempDir folder{"gallery-save"};
  ASSERT_NE(at.page, nullptr);
  // The callback passed to the viewer stands in for the save dialog and returns this path at once,
  // so the test knows both the file to look for and the text of the snack bar.
  const std::string target = folder.file("shot.png");
  (void)showImageGallery(
      *at.page, {GalleryImage{quillon::Image::create(4, 4).encodePng(), "shot", ""}}, 0,
      [target](SaveDialogRequest) { return base::makeReadyFuture(std::optional<std::string>(target)); });
  at.settle();
  // The save button is found by the arrow it shows, which is the same in each language, unlike its
  // tip.
  const auto save = guest_panels_fixture::shownText(at.host, "\u2193");
  ASSERT_TRUE(save);
  EXPECT_EQ(tipsOf(at.root()), std::vector<std::string>{"Нажмите, чтобы сохранить PNG"});
  at.host.tap(save->rect.center());
  at.settle();
  // The outcome is a snack bar of its own; the caption stays.
  EXPECT_TRUE(guest_panels_fixture::shownText(at.host, "Скриншот сохранён: " + target));
  EXPECT_TRUE(guest_panels_fixture::shownText(at.host, "shot"));
  EXPECT_TRUE(base::pathExists(target));
  // The time is moved by hand, so nothing really waits; five seconds are enough for the snack bar
  // to run out.
  at.clock.advance(std::chrono::seconds(5));
  at.settle();
  EXPECT_FALSE(guest_panels_fixture::shownText(at.host, "Скриншот сохранён: " + target)) << "the snack bar went";
}

// A tool's picture: the whole window, zoom from half size to eight times, its two round buttons
// with their tips at the top right, and a save that keeps the viewer open.
TEST(ToolPictureViewer, TheWindowWideViewerZoomsSavesAndStaysOpenUntilATapBesideThePicture) {
  DialogPage at({800, 600}, "en");
  base::TempDir folder{"tool-picture"};
  ASSERT_NE(at.page, nullptr);
  const std::string target = folder.file("tool.png");
  // The callback adds the suggested name on each call, so the comparison further down checks both
  // the name and that the dialog was asked for once. It is captured by reference and has to
  // outlive the viewer's use of the callback.
  std::vector<std::string> asked;
  // The future becomes ready when the viewer closes, which is how the test tells an open viewer
  // from a closed one.
  base::Future<void> shown = showToolPictureViewer(
      *at.page, quillon::Image::create(40, 20).encodePng(), [target, &asked](SaveDialogRequest request) {
        asked.push_back(request.suggestedName);
        return base::makeReadyFuture(std::optional<std::string>(target));
      });
  at.settle();
  const auto zooms = quillon::testing::elementsOf<quillon::InteractiveViewer>(at.root());
  // An assertion that ends the test, because the next line reads the first element and needs it to
  // exist.
  ASSERT_EQ(zooms.size(), 1u);
  const auto& zoom = static_cast<const quillon::InteractiveViewer&>(zooms[0]->view());
  EXPECT_EQ(zoom.minScale, 0.5);
  EXPECT_EQ(zoom.maxScale, 8);
  EXPECT_EQ(tipsOf(at.root()), (std::vector<std::string>{"Tap to save PNG", "Close"}));
  const auto save = guest_panels_fixture::shownText(at.host, "\u2193");
  const auto close = guest_panels_fixture::shownText(at.host, "\u00D7");
  ASSERT_TRUE(save && close);
  EXPECT_LT(save->rect.center().dx, close->rect.center().dx) << "download, then close";
  // The centre of the close button must lie within 16 + 36 = 52 of the right and top edges: x
  // above 748 and y below 52.
  EXPECT_GT(close->rect.center().dx, 800 - 16 - 36);
  EXPECT_LT(close->rect.center().dy, 16 + 36);

  at.host.tap(save->rect.center());
  at.settle();
  EXPECT_EQ(asked, std::vector<std::string>{"tovik-screenshot.png"});
  EXPECT_TRUE(base::pathExists(target));
  EXPECT_TRUE(guest_panels_fixture::shownText(at.host, "Screenshot saved: " + target));
  EXPECT_FALSE(shown.isReady()) << "the viewer stays open after a save";
  // A picture of 40 by 20 fitted to this window and centred would be 800 by 400 and start at y =
  // 100, so the point (20, 50) lies above it. It is also far from the two buttons on the right.
  at.host.tap({20, 50});
  at.settle();
  EXPECT_TRUE(shown.isReady()) << "a tap beside the picture closes it";
}

}  // namespace image_gallery_save_test
}  // namespace tovik::editor
