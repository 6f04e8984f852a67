/*
 * Checks the design handoff page, where a part picked on a canvas shows its measurements and its
 * CSS can be copied. The sample data is compared word for word first, then the native page is
 * driven by taps on keyed views and a fake clock. At the end the same page built from a markup
 * document goes through the same picks, so its separate snippets cannot drift from the native
 * ones.
 */
#include "product_ui/widgets/design_handoff_page.h"

#include <gtest/gtest.h>

#include "base/loop/fake_clock.h"
#include "product_ui/screens/product_screen_builder.h"
#include "product_ui/screens/product_screens.h"
#include "render/tests/document_ambient.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "product_ui/widgets/design_handoff_samples.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/paint_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::product_ui {
namespace design_handoff_page_test {

using std::chrono::milliseconds;

TEST(DesignHandoffSamples, TheCssOfEachElementVerbatim) {
  EXPECT_EQ(handoff::cssFor("title"),
            ".hero-title {\n  font: 700 26px/1.15 Inter;\n  letter-spacing: -0.4px;\n  color: #FFFFFF;\n"
            "  margin: 0 0 var(--sp-2);\n}");
  EXPECT_EQ(handoff::cssFor("sub"),
            ".hero-sub {\n  font: 400 var(--fs-md)/1.5 Inter;\n  color: rgba(255,255,255,.55);\n"
            "  margin-top: var(--sp-2);\n}");
  EXPECT_EQ(handoff::cssFor("cta"),
            ".btn-primary {\n  padding: 0 22px;\n  height: 40px;\n  font: 600 var(--fs-md) Inter;\n"
            "  background: var(--primary-pressed); /* #6938EF */\n  color: var(--on-primary);\n"
            "  border-radius: var(--rad-md);\n}");
  EXPECT_EQ(handoff::cssFor("card"),
            ".pricing-card {\n  padding: var(--sp-4);\n  background: rgba(255,255,255,.05);\n"
            "  border: 1px solid rgba(255,255,255,.08);\n  border-radius: var(--rad-lg);\n}");
  // An unknown id has no CSS, but elementFor falls back to the title, so the inspector has
  // something to show.
  EXPECT_EQ(handoff::cssFor("hero"), "");
  EXPECT_FALSE(handoff::isElementId("hero"));
  EXPECT_EQ(handoff::elementFor("hero").name, "Heading · H1");
  const handoff::HandoffElement& title = handoff::elementFor("title");
  EXPECT_EQ(title.tag, "<h1.hero-title>");
  EXPECT_EQ(title.note, "");
  ASSERT_EQ(title.sections.size(), 4u);
  EXPECT_EQ(title.sections[2].title, "Typography");
  EXPECT_EQ(title.sections[2].rows.size(), 5u);
  // The parts of a row's value are joined with a middle dot; a row that has just a value, like the
  // size below, gets no dots.
  EXPECT_EQ(handoff::rowValueText(title.sections[1].rows[0]), "0 0 8px · --sp-2 · 8px");
  EXPECT_EQ(handoff::rowValueText(title.sections[0].rows[0]), "444 × 32 px");
  EXPECT_EQ(title.sections[3].rows[0].swatch, 0xFFFFFFFFu);
}

// Shows a fresh page for each test and finds its parts by key. Time moves just when a test
// advances the clock.
class DesignHandoffPageTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.show(quillon::makeView<DesignHandoffPage>()); }
  void tapKeyed(const std::string& key) {
    quillon::Element* element = screen.keyed(key);
    ASSERT_TRUE(element) << key;
    auto* box = dynamic_cast<quillon::RenderBox*>(element->findRenderObject());
    // Taps the middle of the part, turned from its own coordinates into those of the window.
    screen.host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
    screen.settle();
  }
  // The outline colour and width of an inspectable part; none when it has no outline.
  std::optional<std::pair<std::uint32_t, double>> outlineOf(const std::string& key) {
    // The key must be on screen, as the element is used without a check. A view that is not a
    // decorated box counts as having no outline.
    auto* box = dynamic_cast<const quillon::DecoratedBox*>(&screen.keyed(key)->view());
    if (!box || !box->decoration.border) return std::nullopt;
    // The top side stands for all four.
    return std::pair<std::uint32_t, double>{box->decoration.border->top.color.value,
                                            box->decoration.border->top.width};
  }

  // Declared before the screen, which is built with it and must be gone before it.
  base::FakeClock clock;
  screen_fixture::ScreenHost screen{{1440, 900}, clock};
};

TEST_F(DesignHandoffPageTest, TheSelectionAndTheRedlinesOutlineTheParts) {
  // A selected part has an opaque red outline 2 wide; the others have a fainter violet one 1 wide
  // while redlines are on.
  const std::pair<std::uint32_t, double> red{0xFFE35B5B, 2}, violet{0x669B8AFB, 1};
  EXPECT_TRUE(screen.shows("Heading · H1")) << "title is selected at first";
  EXPECT_EQ(outlineOf("handoff-title"), red);
  EXPECT_EQ(outlineOf("handoff-sub"), violet);
  tapKeyed("handoff-card-2");
  EXPECT_TRUE(screen.shows("Pricing card"));
  EXPECT_TRUE(screen.shows("<div.pricing-card>"));
  // The three cards are one element to the inspector, so picking the second outlines them all.
  for (const char* card : {"handoff-card-1", "handoff-card-2", "handoff-card-3"})
    EXPECT_EQ(outlineOf(card), red);
  EXPECT_EQ(outlineOf("handoff-title"), violet);
  tapKeyed("handoff-redlines");
  EXPECT_EQ(outlineOf("handoff-title"), std::nullopt) << "without redlines only the selection is outlined";
  EXPECT_EQ(outlineOf("handoff-card-3"), red);
  EXPECT_TRUE(screen.shows("12px · --rad-lg · 12px"));
}

TEST_F(DesignHandoffPageTest, CopyingPutsTheCssOnTheClipboardAndTheNoticeLasts2400MsFromTheFirst) {
  tapKeyed("handoff-cta");
  quillon::Clipboard::setData("before");
  screen.tap("Copy CSS");
  EXPECT_EQ(quillon::Clipboard::getData(), handoff::cssFor("cta"));
  EXPECT_TRUE(screen.shows("CSS copied to clipboard"));
  clock.advance(milliseconds(1000));
  // The second copy must not restart the notice. It is at 2399 ms after the next advance and ends
  // with one more; a restart would keep it until 3400 ms.
  screen.tap("Copy CSS");
  clock.advance(milliseconds(1399));
  screen.settle();
  EXPECT_TRUE(screen.keyed("handoff-notice"));
  clock.advance(milliseconds(1));
  screen.settle();
  EXPECT_FALSE(screen.keyed("handoff-notice"));
  screen.tap("Copy CSS");
  // The page goes away with its notice still pending, and the clock then passes the 2400 ms mark.
  // A timer acting on the removed page would show up in the logged lines.
  screen.show(quillon::SizedBox::shrink());
  clock.advance(milliseconds(3000));
  screen.settle();
  EXPECT_TRUE(screen.lines.empty()) << "leaving before the notice ends is quiet";
}

TEST_F(DesignHandoffPageTest, TheExportControlsDoNothingAndTheFormatIsChosen) {
  tapKeyed("handoff-format-spec");
  // None of the three may change the selection or raise a notice.
  for (const char* inert : {"handoff-share", "handoff-export", "handoff-download"}) tapKeyed(inert);
  EXPECT_TRUE(screen.shows("Heading · H1"));
  EXPECT_FALSE(screen.keyed("handoff-notice"));
  // The empty view takes the English page down before the Russian one is shown.
  screen.show(quillon::SizedBox::shrink());
  screen.show(quillon::makeView<DesignHandoffPage>(), "ru");
  EXPECT_TRUE(screen.shows("Инспектор"));
  EXPECT_TRUE(screen.shows("Редлайн-спецификация"));
  EXPECT_TRUE(screen.shows("Дизайн со скоростью мысли"));
}

TEST_F(DesignHandoffPageTest, TheReviewedPicture) {
  // A frame taken in mid-animation would not match the stored picture.
  screen.settleAnimations();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(screen.host.frame(),
                                                      "pictures/design_handoff_native_dark_en.png"));
}

// The document keeps its own copy of the snippets: each part picked on its canvas copies the same
// text as the native page.
TEST(DesignHandoffDocument, CopiesTheSameCssAsTheNativePageForEachPart) {
  const ProductScreen* screen = nullptr;
  for (const ProductScreen& each : productScreens())
    if (each.element == "AiSpecHandoff") screen = &each;
  ASSERT_TRUE(screen);
  MarkupLoader load = [](const std::string& name) {
    return base::makeReadyFuture(screen_fixture::sealedDocument(name));
  };
  ProductScreenBuilder builder(screen->element, screen->document, load, screen->native);
  screen_fixture::ScreenHost host({1440, 900});
  // After the host: the texts load on its loop.
  render::testing::DocumentAmbient ambient;
  host.show(builder.build(nullptr, nullptr));
  // The builder is also given the native page. Unless the markup is what is shown, the comparison
  // below would test the native page against itself.
  ASSERT_EQ(host.surfaces().at(0)->shownKind(), "markup");
  // The document's keys are its own values: found by their text.
  const auto tapKeyed = [&host](const std::string& key) {
    quillon::Element* found = nullptr;
    // Walks the tree from the root and stops at the first match. It is a std::function because it
    // has to call itself. A key such as "handoffPickCta" prints as "[<handoffPickCta>]", and an
    // element without a render object is passed over since it cannot be tapped.
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      const quillon::KeyRef& each = element.view().key();
      if (!found && each && each->toString() == "[<" + key + ">]" && element.findRenderObject())
        found = &element;
      if (!found) element.visitChildren(walk);
    };
    walk(*host.host.binding().rootElement(host.host.viewId()));
    ASSERT_TRUE(found) << key;
    auto* box = dynamic_cast<quillon::RenderBox*>(found->findRenderObject());
    ASSERT_TRUE(box) << key;
    host.host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
    host.settle();
  };
  struct Case {
    const char* pick;
    const char* part;
  };
  // The title, chosen at first, comes after another part: every copy follows its own pick.
  for (const Case& c : {Case{"handoffPickCta", "cta"}, Case{"handoffPickCard2", "card"},
                        Case{"handoffPickTitle", "title"}, Case{"handoffPickSub", "sub"}}) {
    SCOPED_TRACE(c.part);
    // Put back before each pick, so a copy that does nothing cannot pass on the text left by the
    // previous one.
    quillon::Clipboard::setData("before");
    tapKeyed(c.pick);
    tapKeyed("handoffCopyCss");
    EXPECT_EQ(quillon::Clipboard::getData(), handoff::cssFor(c.part));
  }
  // The message is evaluated just on failure, so at(0) is not reached when there are no lines.
  EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
}

}  // namespace design_handoff_page_test
}  // namespace tovik::product_ui
