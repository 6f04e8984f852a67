#include <gtest/gtest.h>

#include "app/shell/route_data_scope.h"
#include "product_ui/brandkit/brand_kit_editing.h"
#include "product_ui/data/font_catalog_definitions.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/screens/brand_kit_edit_screen.h"
#include "product_ui/screens/brand_kits_screen.h"
#include "render/tests/document_ambient.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "render/register/tovik_register.h"
#include "render/tests/picture_compare.h"
#include "render/tests/scoped_builders.h"

namespace tovik::product_ui::brand_kit_pictures_test {
namespace {

using screen_fixture::ScreenHost;

std::vector<BrandKitSummary> pictureKits() {
  BrandKitSummary sea;
  sea.id = "bk_sea";
  sea.name = "Sea";
  sea.colours = {{"primary", 0xFF1E40AF}, {"accent", 0xFF0EA5E9}, {"a", 0xFF0F172A}, {"b", 0xFFF8FAFC},
                 {"c", 0xFF22C55E},       {"d", 0xFFEF4444},      {"e", 0xFFF59E0B}};
  sea.fonts = {{"Inter", {400, 700}, "heading"}, {"Inter", {400}, "body"}};
  sea.logos = {"mark"};
  sea.spacingLabel = "4px base";
  BrandKitSummary dawn;
  dawn.id = "bk_dawn";
  dawn.name = "dawn";
  dawn.colours = {{"primary", 0xFFF97316}};
  return {sea, dawn, BrandKitSummary{"bk_empty", "", {}, {}, {}, "", false, 0, std::nullopt}};
}

MarkupLoader pictureLoader(bool present) {
  return [present](const std::string& name) {
    return base::makeReadyFuture(present ? screen_fixture::sealedDocument(name) : std::nullopt);
  };
}

BrandKitDraftView pictureKitView() {
  BrandKitDraftView view;
  view.name = "Sea";
  view.colors = {{"primary", "#FF1E40AF", "#FF3B82F6", "primary"}, {"success", "#FF22C55E", "", "success"}};
  view.fontFamily = "Inter";
  view.textStyles = {{"h1", 32, 700}, {"body", 16, 400}};
  view.spacing = {{"sp-1", 4.0}, {"sp-2", 8.0}};
  view.radii = {{"md", 8.0}};
  return view;
}

// A library of two fonts and one icon font, whose previews are ready at once.
FontCatalogCallbacks pictureFontLibrary() {
  FontCatalogCallbacks library;
  library.loadFontCatalog = [] {
    return base::makeReadyFuture(std::vector<editor::AiFontEntry>{
        {"dejavu-sans", "DejaVu Sans", "sans", {"latin", "cyrillic"}, false, true, false},
        {"dejavu-serif", "DejaVu Serif", "serif", {"latin"}, false, false, false}});
  };
  library.ensureFontPreview = [](const std::string&, const std::string&) {
    return base::makeReadyFuture(true);
  };
  library.loadIconCatalog = [] {
    return base::makeReadyFuture(
        std::vector<editor::AiIconFontEntry>{{"material", "Material Icons", false, true, false}});
  };
  library.ensureIconPreview = [](const std::string&, const std::string&) {
    return base::makeReadyFuture(std::optional<std::vector<std::string>>({"add", "home", "search"}));
  };
  return library;
}

void registerPictureKitElements(render::testing::ScopedBuilders& builders) {
  builders.add(
      {std::make_shared<ProductDataBuilder>(
           brandKitsDataDefinition([] { return base::makeReadyFuture(pictureKits()); }, nullptr)),
       std::make_shared<ProductDataBuilder>(
           brandKitDraftDataDefinition([] { return BrandKitEditing::draft; })),
       std::make_shared<ProductDataBuilder>(fontCatalogDataDefinition(pictureFontLibrary())),
       std::make_shared<ProductDataBuilder>(iconFontCatalogDataDefinition(pictureFontLibrary()))});
}

quillon::ViewRef pictureKitsScreen(bool document) {
  BrandKitsScreenInputs inputs;
  inputs.loadBrandKits = [] { return base::makeReadyFuture(pictureKits()); };
  inputs.loadMarkup = pictureLoader(document);
  return quillon::makeView<AiBrandKitsScreen>(inputs);
}

quillon::ViewRef pictureEditScreen(bool document) {
  BrandKitEditInputs inputs;
  inputs.loadBrandKitView = [](const std::string&) {
    return base::makeReadyFuture(std::optional<BrandKitDraftView>(pictureKitView()));
  };
  inputs.loadBrandKitUsage = [](const std::string&) {
    return base::makeReadyFuture(std::optional<std::vector<std::string>>({"shop", "landing"}));
  };
  inputs.loadMarkup = pictureLoader(document);
  return quillon::makeView<app::RouteDataScope>(std::map<std::string, std::string>{{"kitId", "bk_sea"}},
                                                std::any(), std::map<std::string, std::string>{},
                                                quillon::makeView<AiBrandKitEditScreen>(inputs));
}

// Both screens' documents and native views as the studio shows them; the kit editor also in the
// light theme and in Russian.
TEST(BrandKitPictures, DocumentsAndNativeViewsMatchTheirReviewedPictures) {
  render::testing::ScopedBuilders builders;
  registerPictureKitElements(builders);
  struct Case {
    bool editor;
    bool document;
    const char* locale;
    bool dark;
    const char* picture;
  };
  for (const Case& c : {Case{false, true, "en", true, "pictures/brand_kits_document_dark_en.png"},
                        Case{false, false, "en", true, "pictures/brand_kits_native_dark_en.png"},
                        Case{true, true, "en", true, "pictures/brand_kit_edit_document_dark_en.png"},
                        Case{true, true, "ru", false, "pictures/brand_kit_edit_document_light_ru.png"},
                        Case{true, false, "en", true, "pictures/brand_kit_edit_native_dark_en.png"},
                        Case{true, false, "ru", false, "pictures/brand_kit_edit_native_light_ru.png"}}) {
    SCOPED_TRACE(c.picture);
    ScreenHost host({1280, 900});
    render::testing::DocumentAmbient ambient(c.locale, c.dark ? "dark" : "light");
    host.show(c.editor ? pictureEditScreen(c.document) : pictureKitsScreen(c.document), c.locale, c.dark);
    host.settleAnimations();
    ASSERT_EQ(host.surfaces().at(0)->shownKind(), c.document ? "markup" : "fallback");
    EXPECT_TRUE(render::testing::matchesReviewedPicture(host.host.frame(), c.picture));
  }
}

// The document's kit list follows the screen's filter rule: a source other than manual shows
// none of the kits and says so.
TEST(BrandKitPictures, TheDocumentsChipsAndSearchFilterTheCards) {
  render::testing::ScopedBuilders builders;
  registerPictureKitElements(builders);
  ScreenHost host({1280, 900});
  render::testing::DocumentAmbient ambient;
  host.show(pictureKitsScreen(true));
  EXPECT_TRUE(host.shows("Sea"));
  EXPECT_TRUE(host.shows("3 reusable kits — apply one to a project from its Design system tab"));
  host.tap("Figma");
  EXPECT_FALSE(host.shows("Sea"));
  EXPECT_TRUE(host.shows("No Brand Kits match your filter"));
  host.tap("Manual");
  EXPECT_TRUE(host.shows("dawn"));
  host.tap("Manual");
  EXPECT_TRUE(host.shows("dawn")) << "tapping the selected chip returns to all";
  EXPECT_TRUE(host.shows("3 reusable kits — apply one to a project from its Design system tab"));
}

}  // namespace
}  // namespace tovik::product_ui::brand_kit_pictures_test

namespace tovik::product_ui::brand_kit_pictures_test {
namespace {

// The document's add dialog names the kit in its own field and sends "create-kit:" with it on Enter.
TEST(BrandKitDocuments, TheAddDialogTakesTheNameInItsField) {
  render::testing::ScopedBuilders builders;
  registerPictureKitElements(builders);
  ScreenHost host({1280, 900});
  render::testing::DocumentAmbient ambient;
  std::vector<std::string> created;
  BrandKitsScreenInputs inputs;
  inputs.loadBrandKits = [] { return base::makeReadyFuture(pictureKits()); };
  inputs.loadMarkup = pictureLoader(true);
  inputs.createBrandKit = [&created](const std::string& name) {
    created.push_back(name);
    return base::makeReadyFuture(std::string());
  };
  host.show(quillon::makeView<AiBrandKitsScreen>(inputs));
  host.tap("Add Brand Kit");
  auto cancel = host.text("Cancel");
  ASSERT_TRUE(cancel);
  host.host.tap(cancel->rect.center() - quillon::Offset{0, 35});
  host.settle();
  ASSERT_TRUE(host.shows("Cancel")) << "the dialog closed when its field was tapped";
  host.host.typeText("Sea");
  host.host.pressKey(quillon::keys::enter);
  host.settle();
  EXPECT_FALSE(host.shows("Cancel"));
  EXPECT_EQ(created, std::vector<std::string>{"Sea"});
}

// The document's "Delete kit" asks the brand kits screen's question; only "Delete" deletes, and
// the editor then goes back to the list.
TEST(BrandKitDocuments, DeletingFromTheEditorDocumentAsksFirst) {
  render::testing::ScopedBuilders builders;
  registerPictureKitElements(builders);
  ScreenHost host({1280, 900});
  render::testing::DocumentAmbient ambient;
  std::vector<std::string> deleted, navigated;
  BrandKitEditInputs inputs;
  inputs.loadBrandKitView = [](const std::string&) {
    return base::makeReadyFuture(std::optional<BrandKitDraftView>(pictureKitView()));
  };
  inputs.loadMarkup = pictureLoader(true);
  inputs.deleteBrandKit = [&deleted](const std::string& id) {
    deleted.push_back(id);
    return base::makeReadyFuture();
  };
  inputs.navigate = [&navigated](const std::string& path) { navigated.push_back(path); };
  quillon::ViewRef screen = quillon::makeView<app::RouteDataScope>(
      std::map<std::string, std::string>{{"kitId", "bk_sea"}}, std::any(),
      std::map<std::string, std::string>{}, quillon::makeView<AiBrandKitEditScreen>(inputs));
  host.show(std::make_shared<quillon::Navigator>([screen](const quillon::RouteSettings&) {
    return std::make_unique<quillon::MaterialPageRoute>([screen](quillon::BuildContext&) { return screen; });
  }));
  host.tap("Delete kit");
  ASSERT_TRUE(host.shows("Delete Brand Kit?"));
  EXPECT_TRUE(
      host.shows("\"Sea\" will be permanently deleted. Projects that use it keep their materialized theme."));
  host.tap("Cancel");
  EXPECT_FALSE(host.shows("Delete Brand Kit?"));
  EXPECT_TRUE(deleted.empty());
  host.tap("Delete kit");
  host.tap("Delete");
  EXPECT_EQ(deleted, std::vector<std::string>{"bk_sea"});
  EXPECT_EQ(navigated, std::vector<std::string>{"/brand-kits"});
}

// While the editor is shown its draft is the one the draft element publishes; leaving it clears
// that slot and the agent's kit context.
TEST(BrandKitDocuments, TheEditorsDraftIsSharedOnlyWhileItIsShown) {
  render::testing::ScopedBuilders builders;
  registerPictureKitElements(builders);
  ScreenHost host({1280, 900});
  render::testing::DocumentAmbient ambient;
  std::vector<bool> contexts;
  BrandKitEditInputs inputs;
  inputs.loadBrandKitView = [](const std::string&) {
    return base::makeReadyFuture(std::optional<BrandKitDraftView>(pictureKitView()));
  };
  inputs.loadMarkup = pictureLoader(true);
  inputs.publishBrandKitContext = [&contexts](const std::optional<language::TovikValue>& snapshot) {
    contexts.push_back(snapshot.has_value());
  };
  host.show(quillon::makeView<app::RouteDataScope>(std::map<std::string, std::string>{{"kitId", "bk_sea"}},
                                                   std::any(), std::map<std::string, std::string>{},
                                                   quillon::makeView<AiBrandKitEditScreen>(inputs)));
  ASSERT_TRUE(BrandKitEditing::draft);
  EXPECT_EQ(BrandKitEditing::draft->uid, "bk_sea");
  EXPECT_TRUE(BrandKitEditing::sections.empty());
  host.show(quillon::SizedBox::shrink());
  EXPECT_FALSE(BrandKitEditing::draft);
  EXPECT_EQ(contexts, (std::vector<bool>{true, false}));
}

// The native page's name dialog creates a kit only with a name that is not blank.
TEST(BrandKitDocuments, TheNativeNameDialogCreatesOnlyNamedKits) {
  struct Case {
    const char* typed;
    const char* button;
    std::vector<std::string> created;
  };
  for (const Case& c : {Case{"  Sea ", "brandKitNameConfirm", {"Sea"}},
                        Case{"   ", "brandKitNameConfirm", {}}, Case{"Sea", "brandKitNameCancel", {}}}) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.button);
    ScreenHost host({1280, 900});
    render::testing::DocumentAmbient ambient;
    std::vector<std::string> created;
    BrandKitsScreenInputs inputs;
    inputs.loadBrandKits = [] { return base::makeReadyFuture(pictureKits()); };
    inputs.loadMarkup = pictureLoader(false);
    inputs.createBrandKit = [&created](const std::string& name) {
      created.push_back(name);
      return base::makeReadyFuture(std::string());
    };
    quillon::ViewRef screen = quillon::makeView<AiBrandKitsScreen>(inputs);
    host.show(std::make_shared<quillon::Navigator>([screen](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>(
          [screen](quillon::BuildContext&) { return screen; });
    }));
    host.tap("Add Brand Kit");
    ASSERT_TRUE(host.keyed("brandKitNameField"));
    host.host.typeText(c.typed);
    host.settle();
    quillon::Element* button = host.keyed(c.button);
    ASSERT_TRUE(button);
    auto* box = dynamic_cast<quillon::RenderBox*>(button->findRenderObject());
    host.host.tap(box->localToGlobal(quillon::Offset{box->size().width / 2, box->size().height / 2}));
    host.settle();
    EXPECT_FALSE(host.keyed("brandKitNameField"));
    EXPECT_EQ(created, c.created);
  }
}

}  // namespace
}  // namespace tovik::product_ui::brand_kit_pictures_test
