// The picture viewer's layout rules: where a picture stands and what its caption says.
#include "editor/widgets/image_gallery/image_gallery.h"

#include <gtest/gtest.h>

#include <chrono>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/screenshot_saver.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/painting/image.h"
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

namespace tovik::editor {
namespace image_gallery_save_test {

// The viewer over a page under the studio's Russian texts, saving to a folder of the test.
TEST(ImageGallerySave, TheSavedNoteSpeaksTheStudiosLanguage) {
  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{800, 600}};
  base::TempDir folder{"gallery-save"};
  quillon::BuildContext* page = nullptr;
  auto pageView = quillon::makeView<quillon::Builder>([&page](quillon::BuildContext& context) {
    page = &context;
    return quillon::SizedBox::shrink();
  });
  host.setRootView(quillon::makeView<quillon::Theme>(
      project::TovikEditorTheme::dark().toThemeData(),
      quillon::makeView<editor_ui::EditorLocalizationsScope>(
          editor_ui::lookupEditorLocalizationsByName("ru"),
          std::make_shared<quillon::Navigator>([pageView](const quillon::RouteSettings&) {
            return std::make_unique<quillon::MaterialPageRoute>(
                [pageView](quillon::BuildContext&) { return pageView; });
          }))));
  std::chrono::milliseconds frame{0};
  const auto settle = [&] {
    for (int i = 0; i < 12; ++i) {
      loop.runUntilIdle();
      frame += std::chrono::milliseconds(50);
      host.binding().drawFrame(frame);
    }
  };
  settle();
  ASSERT_NE(page, nullptr);
  const std::string target = folder.file("shot.png");
  (void)showImageGallery(
      *page, {GalleryImage{quillon::Image::create(4, 4).encodePng(), "shot", ""}}, 0,
      [target](SaveDialogRequest) { return base::makeReadyFuture(std::optional<std::string>(target)); });
  settle();
  const auto save = guest_panels_fixture::shownText(host, "\u2193");
  ASSERT_TRUE(save);
  host.tap(save->rect.center());
  settle();
  EXPECT_TRUE(guest_panels_fixture::shownText(host, "Скриншот сохранён: " + target));
  EXPECT_TRUE(base::pathExists(target));
  host.setRootView(quillon::SizedBox::shrink());
  host.pump();
}

}  // namespace image_gallery_save_test
}  // namespace tovik::editor
