#include "product_ui/widgets/help_page.h"

#include <gtest/gtest.h>

#include "editor_ui/controls/tovik_button.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "quillon/foundation/key.h"
#include "quillon/tests/buttons_test_support.h"
#include "render/tests/picture_compare.h"

namespace tovik::product_ui {
namespace {

using screen_fixture::ScreenHost;

TEST(HelpPage, TheCategoryGridHasTwoColumnsUpTo600AndThreeAbove) {
  struct Case {
    double windowWidth;  // the page pads 32 on each side
    double cardWidth;
  };
  for (const Case& c :
       {Case{664, (600.0 - 16) / 2}, Case{665, (601.0 - 32) / 3}, Case{1200, (816.0 - 32) / 3}}) {
    SCOPED_TRACE(c.windowWidth);
    ScreenHost screen({c.windowWidth, 1400});
    screen.show(quillon::makeView<HelpPage>());
    EXPECT_NEAR(screen.keyedSize("help-category-gen").width, c.cardWidth, 0.01);
    EXPECT_NEAR(screen.keyedSize("help-category-api").width, c.cardWidth, 0.01);
  }
  EXPECT_EQ(helpGridColumns(600), 2);
  EXPECT_EQ(helpGridColumns(600.5), 3);
}

TEST(HelpPage, EveryTextInEnglishAndRussian) {
  struct Case {
    const char* locale;
    std::vector<const char*> texts;
  };
  const std::vector<Case> cases = {
      {"en",
       {"Support Center", "How can we help?", "Search for articles…", "BROWSE BY CATEGORY", "Generation",
        "18 articles", "Brand Kit", "11 articles", "API & Integrations", "POPULAR ARTICLES",
        "Setting up your first Brand Kit", "Brand Kit · 8 min read", "Contact Support", "Other",
        "Describe your issue or question…",
        "Ticket submission is coming soon — email support@tovik.app in the meantime.", "Send message"}},
      {"ru",
       {"Центр поддержки", "Чем можем помочь?", "Поиск по статьям…", "РАЗДЕЛЫ", "Генерация", "18 статей",
        "Brand Kit", "11 статей", "API и интеграции", "ПОПУЛЯРНЫЕ СТАТЬИ", "Настройка первого Brand Kit",
        "Brand Kit · 8 мин", "Написать в поддержку", "Другое", "Опишите вашу проблему или вопрос…",
        "Отправка обращений скоро появится — пока пишите на support@tovik.app.", "Отправить"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ScreenHost screen({1000, 1800});
    screen.show(quillon::makeView<HelpPage>(), c.locale);
    for (const char* text : c.texts) EXPECT_TRUE(screen.shows(text)) << text;
  }
}

TEST(HelpPage, ATopicChipStaysChosenUntilAnotherIsAndSendingStaysOff) {
  ScreenHost screen({1000, 1800});
  screen.show(quillon::makeView<HelpPage>());
  const auto& colors = project::TovikEditorTheme::dark().colors;
  auto colourOf = [&](const char* topic) { return screen.text(topic)->style.color; };
  // "Generation" and "Billing" are also category labels; the chips are the last of each.
  auto chip = [&](const char* topic) {
    std::optional<editor::guest_panels_fixture::ShownText> last;
    for (auto& shown : editor::guest_panels_fixture::shownTexts(screen.host))
      if (shown.text == topic) last = shown;
    return *last;
  };
  EXPECT_EQ(chip("Billing").style.color, quillon::Color(colors.textSecondary)) << "none is chosen at first";
  screen.host.tap(chip("Billing").rect.center());
  screen.settle();
  EXPECT_EQ(chip("Billing").style.color, quillon::Color(colors.primary));
  screen.tap("Other");
  EXPECT_EQ(colourOf("Other"), quillon::Color(colors.primary));
  EXPECT_EQ(chip("Billing").style.color, quillon::Color(colors.textSecondary));
  screen.tap("Other");
  EXPECT_EQ(colourOf("Other"), quillon::Color(colors.primary)) << "a second tap keeps it chosen";

  screen.host.tap(screen.text("Describe your issue or question…")->rect.center());
  screen.host.typeText("It broke");
  screen.settle();
  const auto buttons = quillon::testing::elementsOf<editor_ui::TovikButton>(
      *screen.host.binding().rootElement(screen.host.viewId()));
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_FALSE(static_cast<const editor_ui::TovikButton&>(buttons[0]->view()).onPressed);
}

TEST(HelpPage, MatchesTheReviewedPicture) {
  ScreenHost screen({1000, 1500});
  screen.show(quillon::makeView<HelpPage>());
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(screen.host.frame(), "pictures/help_native_dark_en.png"));
}

}  // namespace
}  // namespace tovik::product_ui
