#include "product_ui/widgets/image_generation_dialog.h"

#include <gtest/gtest.h>

#include "base/files/temp_dir.h"
#include "editor/core/chrome/chrome_surface.h"
#include "product_ui/data/product_data_definitions.h"
#include "render/tests/document_ambient.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "product_ui/widgets/host_image_decoder.h"
#include "product_ui/widgets/host_image_element.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/painting/image.h"
#include "quillon/views/layout_views.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/tests/picture_compare.h"

namespace tovik::product_ui {
namespace {

using screen_fixture::ScreenHost;
using Controller = editor::ImageGenerationController;

// A PNG of one colour.
std::string pictureOf(std::uint32_t argb, int width, int height) {
  quillon::Image image = quillon::Image::create(width, height);
  image.fill(quillon::Color(argb));
  const std::vector<std::uint8_t> png = image.encodePng();
  return std::string(png.begin(), png.end());
}

// A dialog over a session whose first attempt drew a picture and whose second was refused. The
// elements it registers go into the test's own render host.
class ImageGenerationDialogPictures : public ::testing::Test {
 protected:
  render::TovikRenderHost renderHost;
  const render::TovikRenderHostScope renderHostInScope{renderHost};
  base::TempDir project{"image-dialog"};
  std::shared_ptr<std::shared_ptr<Controller>> shown = std::make_shared<std::shared_ptr<Controller>>();
  std::shared_ptr<HostImageDecoder> decoder = std::make_shared<HostImageDecoder>(1);

  void SetUp() override {
    std::weak_ptr<std::shared_ptr<Controller>> slot = shown;
    auto current = [slot]() -> std::shared_ptr<Controller> {
      const auto held = slot.lock();
      return held ? *held : nullptr;
    };
    render::TovikRegister::defaultRegister().addAllBuilders(
        {std::make_shared<ProductDataBuilder>(imageGenerationDataDefinition(current)),
         std::make_shared<HostImageBuilder>(
             [current](const std::string& key) -> HostImageBytes {
               const std::shared_ptr<Controller> controller = current();
               auto bytes = controller ? controller->previewBytes(key) : std::nullopt;
               return bytes ? std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)) : nullptr;
             },
             decoder)});
  }

  void open(ScreenHost& host) {
    int asked = 0;
    Controller::Opening opening;
    opening.session = std::make_shared<editor::ImageGenerationSession>(
        [&asked](platform::ImageGenRequest) {
          platform::ImageGenResult result;
          if (asked++ == 0)
            result.images.push_back({pictureOf(0xFF2563EB, 96, 64), "image/png"});
          else
            result.text = "The model declined.";
          return base::makeReadyFuture(std::move(result));
        },
        "s", project.path(), "", "hero");
    opening.balance = [] { return std::optional<double>(3.0); };
    opening.prompt = "A lighthouse at dusk over a calm sea";
    opening.styleBlock = "Palette: #1E40AF (primary).";
    opening.targetWidth = 1200;
    opening.targetHeight = 675;
    opening.references = {{pictureOf(0xFFF59E0B, 32, 32), "image/png", "photos/harbour.png"}};
    opening.referenceNotes = {"3,2 → 1,4 МБ"};
    *shown = std::make_shared<Controller>(std::move(opening));
    base::waitFor((*shown)->handleAction("imagegen:generate"));
    base::waitFor((*shown)->handleAction("imagegen:generate"));
    (void)host;
  }
  static quillon::ViewRef surface(std::shared_ptr<Controller> view, bool document) {
    auto shownSurface = std::make_shared<editor::ChromeSurface>(
        [document]() -> base::Future<std::optional<std::string>> {
          return base::makeReadyFuture(document ? screen_fixture::sealedDocument("chrome/image_generation")
                                                : std::optional<std::string>());
        },
        [view](quillon::BuildContext& at) { return imageGenerationFallback(at, view, [] {}); },
        "chrome/image_generation.tovik");
    return quillon::makeView<quillon::Center>(shownSurface);
  }
};

TEST_F(ImageGenerationDialogPictures, TheDocumentAndItsFallbackMatchTheirReviewedPictures) {
  struct Case {
    bool document;
    const char* locale;
    const char* picture;
  };
  for (const Case& c : {Case{true, "en", "pictures/image_generation_document_dark_en.png"},
                        Case{true, "ru", "pictures/image_generation_document_dark_ru.png"},
                        Case{false, "en", "pictures/image_generation_fallback_dark_en.png"}}) {
    SCOPED_TRACE(c.picture);
    ScreenHost host({900, 760});
    render::testing::DocumentAmbient ambient(c.locale);
    open(host);
    host.show(surface(*shown, c.document), c.locale);
    host.settleAnimations();
    base::waitFor(decoder->idle());
    host.settleAnimations();
    ASSERT_EQ(host.surfaces().at(0)->shownKind(), c.document ? "markup" : "fallback");
    if (c.document) {
      EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
      EXPECT_TRUE(host.shows("harbour.png · 3,2 → 1,4 МБ"));
    } else {
      EXPECT_TRUE(host.shows("A lighthouse at dusk over a calm sea"));
      EXPECT_TRUE(host.shows("Cancel"));
    }
    EXPECT_TRUE(render::testing::matchesReviewedPicture(host.host.frame(), c.picture));
  }
}

// The dialog over a page: the document's actions reach the controller, what it declines reaches
// the host, keeping a picture closes the dialog first and still lands the picture.
TEST_F(ImageGenerationDialogPictures, ActionsGoToTheViewThenTheHostAndKeepingClosesTheDialog) {
  ScreenHost host({1000, 800});
  render::testing::DocumentAmbient ambient;
  open(host);
  quillon::BuildContext* page = nullptr;
  host.show(std::make_shared<quillon::Navigator>([&page](const quillon::RouteSettings&) {
    return std::make_unique<quillon::MaterialPageRoute>([&page](quillon::BuildContext& context) {
      page = &context;
      return quillon::SizedBox::shrink();
    });
  }));
  ASSERT_TRUE(page);
  std::vector<std::string> hosted;
  editor::ImageGenerationPlace place;
  editor::ImageGenerationHostAction hostAction = [&hosted, &place](editor::ImageGenerationPlace at,
                                                                   std::string action) {
    hosted.push_back(std::move(action));
    place = std::move(at);
    return base::makeReadyFuture(true);
  };
  MarkupLoader load = [](const std::string& name) {
    return base::makeReadyFuture(screen_fixture::sealedDocument(name));
  };
  auto dialog = std::make_shared<ShownImageGeneration>();
  base::Future<void> closed = showImageGenerationDialog(*page, dialog, *shown, nullptr, load, hostAction);
  host.settleAnimations();
  EXPECT_EQ(dialog->view, *shown);
  host.tap("Add a reference");
  EXPECT_EQ(hosted, std::vector<std::string>{"imagegen:add-reference"});
  // A file dialog that comes later opens over the dialog only while the dialog stands.
  ASSERT_TRUE(place);
  EXPECT_NE(place(), nullptr);
  host.tap("Photo");
  EXPECT_EQ((*shown)->kind(), editor::ImageKind::photo);
  EXPECT_TRUE(hosted.size() == 1);
  host.tap("Keep this picture");
  host.settleAnimations();
  EXPECT_TRUE(closed.isReady());
  // The dialog's way out ends, and with it the dialog's element.
  const auto later = std::chrono::duration_cast<quillon::FrameDuration>(host.loop.now().time_since_epoch());
  for (int i = 1; i <= 4; ++i) {
    host.loop.runUntilIdle();
    host.host.binding().drawFrame(later + std::chrono::seconds(i));
  }
  EXPECT_FALSE(host.shows("Keep this picture")) << "closed";
  EXPECT_EQ(place(), nullptr) << "a closed dialog leaves no place to open from";
  EXPECT_FALSE(dialog->view);
  EXPECT_TRUE((*shown)->session().accepted());
}

}  // namespace
}  // namespace tovik::product_ui
