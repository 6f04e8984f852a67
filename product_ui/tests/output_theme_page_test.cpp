#include "product_ui/widgets/output_theme_page.h"

#include <gtest/gtest.h>

#include "base/loop/fake_clock.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "quillon/views/text_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::product_ui {
namespace output_theme_page_test {

using std::chrono::milliseconds;

TEST(OutputPalette, TheLuminanceRuleAndTheBrandAccent) {
  struct Case {
    OutputTheme theme;
    bool tint;
    std::uint32_t studioPage;
    bool dark;
    std::uint32_t accent;
  };
  // 0x7C grey has a luminance of about 0.2, 0xF3 grey about 0.9.
  const std::vector<Case> cases = {
      {OutputTheme::system, false, 0xFF7C7C7C, true, 0xFF9B8AFB},
      {OutputTheme::system, true, 0xFF7C7C7C, true, 0xFFFF7A5C},
      {OutputTheme::system, false, 0xFFF3F3F3, false, 0xFF6938EF},
      {OutputTheme::system, true, 0xFFF3F3F3, false, 0xFFFF5A36},
      {OutputTheme::system, false, project::TovikEditorTheme::dark().colors.backgroundPage, true, 0xFF9B8AFB},
      {OutputTheme::system, false, project::TovikEditorTheme::light().colors.backgroundPage, false,
       0xFF6938EF},
      {OutputTheme::dark, false, 0xFFFFFFFF, true, 0xFF9B8AFB},
      {OutputTheme::dark, true, 0xFFFFFFFF, true, 0xFFFF7A5C},
      {OutputTheme::light, true, 0xFF000000, false, 0xFFFF5A36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.theme) * 10 + c.tint);
    const OutputLook look = outputLookFor(c.theme, c.tint, c.studioPage);
    EXPECT_EQ(look.dark, c.dark);
    EXPECT_EQ(look.palette, c.dark ? darkOutputPalette() : lightOutputPalette());
    EXPECT_EQ(look.accent, c.accent);
  }
  EXPECT_EQ(darkOutputPalette().softAccent, 0x299B8AFBu);
  EXPECT_EQ(lightOutputPalette().negative, 0xFFE02424u);
}

TEST(OutputPalette, TheToastNamesTheThemeInTheInterfaceLanguage) {
  EXPECT_EQ(appliedToastText(OutputTheme::system, *editor_ui::lookupEditorLocalizationsByName("en")),
            "System applied to all screens");
  EXPECT_EQ(appliedToastText(OutputTheme::system, *editor_ui::lookupEditorLocalizationsByName("ru")),
            "Системная применена ко всем экранам");
  EXPECT_EQ(appliedToastText(OutputTheme::dark, *editor_ui::lookupEditorLocalizationsByName("en")),
            "Dark applied to all screens");
  EXPECT_EQ(outputThemeName(OutputTheme::dark, *editor_ui::lookupEditorLocalizationsByName("ru")), "Тёмная");
}

class OutputThemePageTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.show(quillon::makeView<OutputThemePage>()); }
  std::string shownIn(const std::string& key) {
    quillon::Element* element = screen.keyed(key);
    std::string text;
    if (element)
      element->visitChildren([&text](quillon::Element& child) {
        if (auto* shown = dynamic_cast<const quillon::Text*>(&child.view())) text = shown->data;
      });
    return text;
  }
  void tapKeyed(const std::string& key) {
    auto* box = dynamic_cast<quillon::RenderBox*>(screen.keyed(key)->findRenderObject());
    screen.host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
    screen.settle();
  }

  base::FakeClock clock;
  screen_fixture::ScreenHost screen{{1440, 900}, clock};
};

TEST_F(OutputThemePageTest, CardsAndTheSwitchChangeThePropertiesAndNothingElseDoes) {
  EXPECT_EQ(shownIn("output-prop-theme"), "Light");
  EXPECT_EQ(shownIn("output-prop-tint"), "Off");
  tapKeyed("output-theme-dark");
  EXPECT_EQ(shownIn("output-prop-theme"), "Dark");
  screen.tap("Brand Kit accent tint");
  EXPECT_EQ(shownIn("output-prop-tint"), "Off") << "only the switch toggles";
  tapKeyed("output-tint");
  EXPECT_EQ(shownIn("output-prop-tint"), "On — Acme Red");
  for (const char* inert : {"output-done", "output-export"}) tapKeyed(inert);
  EXPECT_EQ(shownIn("output-prop-theme"), "Dark");
  EXPECT_EQ(shownIn("output-prop-tint"), "On — Acme Red");
  EXPECT_FALSE(screen.keyed("output-toast"));
}

TEST_F(OutputThemePageTest, TheToastGoes2400MsAfterTheFirstPress) {
  tapKeyed("output-theme-system");
  tapKeyed("output-apply");
  EXPECT_TRUE(screen.shows("System applied to all screens"));
  clock.advance(milliseconds(1000));
  tapKeyed("output-apply");
  clock.advance(milliseconds(1399));
  screen.settle();
  EXPECT_TRUE(screen.keyed("output-toast"));
  clock.advance(milliseconds(1));
  screen.settle();
  EXPECT_FALSE(screen.keyed("output-toast")) << "the second press does not lengthen the first";
  clock.advance(milliseconds(5000));
  screen.settle();
  EXPECT_FALSE(screen.keyed("output-toast"));
}

TEST_F(OutputThemePageTest, LeavingBeforeTheToastEndsChangesNothing) {
  tapKeyed("output-apply");
  clock.advance(milliseconds(1000));
  screen.show(quillon::SizedBox::shrink());
  clock.advance(milliseconds(3000));
  screen.settle();
  EXPECT_TRUE(screen.lines.empty());
  screen.show(quillon::makeView<OutputThemePage>());
  EXPECT_EQ(shownIn("output-prop-theme"), "Light") << "the choice lasts as long as the page";
}

TEST_F(OutputThemePageTest, RussianTextsAndTheReviewedPicture) {
  screen.show(quillon::makeView<OutputThemePage>(), "ru");
  EXPECT_TRUE(screen.shows("Тема вывода"));
  EXPECT_TRUE(screen.shows("Применить ко всем экранам"));
  screen.show(quillon::SizedBox::shrink());
  screen.show(quillon::makeView<OutputThemePage>());
  tapKeyed("output-theme-dark");
  tapKeyed("output-tint");
  screen.settleAnimations();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(screen.host.frame(),
                                                      "pictures/output_theme_native_dark_en.png"));
}

}  // namespace output_theme_page_test
}  // namespace tovik::product_ui
