#include <gtest/gtest.h>

#include "product_ui/screens/product_screen_builder.h"
#include "product_ui/screens/product_screens.h"
#include "render/tests/document_ambient.h"
#include "product_ui/tests/product_document_data.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "render/tests/picture_compare.h"

namespace tovik::product_ui {
namespace {

using screen_fixture::ScreenHost;

// Each built screen's own document, dark and in English, as the studio shows it.
TEST(ScreenDocumentPictures, EachBuiltScreensDocumentMatchesItsReviewedPicture) {
  screen_fixture::ProductDocumentData data;
  struct Case {
    const char* element;
    const char* picture;
    quillon::Size size;
  };
  for (const Case& c :
       {Case{"AiHelp", "pictures/help_document_dark_en.png", {1000, 1500}},
        Case{"AiStyleLibrary", "pictures/style_library_document_dark_en.png", {1100, 800}},
        Case{"AiVersionHistory", "pictures/version_history_document_dark_en.png", {1280, 900}},
        Case{"AiTemplates", "pictures/templates_document_dark_en.png", {1000, 800}},
        Case{"AiPublications", "pictures/publications_document_dark_en.png", {1000, 600}},
        Case{"AiOutputTheme", "pictures/output_theme_document_dark_en.png", {1440, 900}},
        Case{"AiSpecHandoff", "pictures/design_handoff_document_dark_en.png", {1440, 900}}}) {
    SCOPED_TRACE(c.element);
    MarkupLoader load = [](const std::string& name) {
      return base::makeReadyFuture(screen_fixture::sealedDocument(name));
    };
    const ProductScreen* screen = nullptr;
    for (const ProductScreen& each : productScreens())
      if (each.element == c.element) screen = &each;
    ASSERT_TRUE(screen);
    ProductScreenBuilder builder(screen->element, screen->document, load, screen->native);
    ScreenHost host(c.size);
    // After the host: the texts load on its loop.
    render::testing::DocumentAmbient ambient;
    host.show(builder.build(nullptr, nullptr));
    host.settleAnimations();
    ASSERT_EQ(host.surfaces().at(0)->shownKind(), "markup");
    EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
    EXPECT_TRUE(render::testing::matchesReviewedPicture(host.host.frame(), c.picture));
  }
}

// The help document: a category narrows the articles (a second tap shows all again), the search
// narrows categories and articles, and an article opens in place with its text and a way back.
TEST(ScreenDocumentPictures, TheHelpCategoriesAndSearchNarrowTheArticlesWhichOpen) {
  screen_fixture::ProductDocumentData data;
  MarkupLoader load = [](const std::string& name) {
    return base::makeReadyFuture(screen_fixture::sealedDocument(name));
  };
  const ProductScreen* screen = nullptr;
  for (const ProductScreen& each : productScreens())
    if (each.element == "AiHelp") screen = &each;
  ASSERT_TRUE(screen);
  ProductScreenBuilder builder(screen->element, screen->document, load, screen->native);
  ScreenHost host({1000, 1600});
  render::testing::DocumentAmbient ambient;
  host.show(builder.build(nullptr, nullptr));
  const std::string billing = "Managing your subscription and billing", brand = "Setting up your first Brand Kit";
  ASSERT_TRUE(host.text(billing));
  host.tap("Plans, invoices and payment methods.");
  EXPECT_TRUE(host.text(billing));
  EXPECT_FALSE(host.text(brand)) << "the Billing category shows its own articles only";
  host.tap("Plans, invoices and payment methods.");
  EXPECT_TRUE(host.text(brand)) << "a second tap shows every article again";

  host.tap("Templates");
  EXPECT_TRUE(host.text("No articles match. Try other words or another category."));
  host.tap("All categories");
  ASSERT_TRUE(host.text(brand));

  host.tap(billing);
  EXPECT_TRUE(host.text(
      "Your plan and credits are in Settings under Billing. Top up credits from there or from the chat when "
      "they run out; each pack shows how many credits it adds. Invoices are listed with their dates and amounts."));
  EXPECT_FALSE(host.text(brand)) << "the open article stands in place of the catalogue";
  host.tap("← Back to help");
  EXPECT_TRUE(host.text(brand));
  EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
}

// The templates document's chips narrow its cards to one category, in the very frame after the
// tap, and "All" brings them back; the count beside the title stays the whole catalogue's.
TEST(ScreenDocumentPictures, TheTemplatesChipsNarrowTheCards) {
  screen_fixture::ProductDocumentData data;
  MarkupLoader load = [](const std::string& name) {
    return base::makeReadyFuture(screen_fixture::sealedDocument(name));
  };
  const ProductScreen* screen = nullptr;
  for (const ProductScreen& each : productScreens())
    if (each.element == "AiTemplates") screen = &each;
  ASSERT_TRUE(screen);
  ProductScreenBuilder builder(screen->element, screen->document, load, screen->native);
  ScreenHost host({1000, 800});
  render::testing::DocumentAmbient ambient;
  host.show(builder.build(nullptr, nullptr));
  ASSERT_TRUE(host.text("Landing page"));
  ASSERT_TRUE(host.text("Notes"));
  // One frame, no settling: the chip's new category and the cards it keeps show together.
  ASSERT_TRUE(host.text("commerce"));
  host.host.tap(host.text("commerce")->rect.center());
  host.host.pump();
  EXPECT_TRUE(host.text("Shop"));
  EXPECT_FALSE(host.text("Landing page"));
  EXPECT_FALSE(host.text("Notes"));
  EXPECT_TRUE(host.text("3"));
  host.tap("All");
  EXPECT_TRUE(host.text("Landing page"));
  EXPECT_TRUE(host.text("Notes"));
}

}  // namespace
}  // namespace tovik::product_ui
