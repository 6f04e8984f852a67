#include "product_ui/widgets/style_library_page.h"

#include <gtest/gtest.h>

#include "product_ui/tests/product_screen_fixture.h"
#include "render/tests/picture_compare.h"

namespace tovik::product_ui {
namespace {

using editor::guest_panels_fixture::ShownText;
using screen_fixture::ScreenHost;

class StyleLibraryPageTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.show(quillon::makeView<StyleLibraryPage>()); }

  // The last shown text `label` (the dialog's "Team" lies over the scope's).
  ShownText last(const std::string& label) {
    std::optional<ShownText> found;
    for (ShownText& shown : editor::guest_panels_fixture::shownTexts(screen.host))
      if (shown.text == label) found = shown;
    EXPECT_TRUE(found) << label;
    return found.value_or(ShownText{});
  }
  void tap(const std::string& label) {
    screen.host.tap(last(label).rect.center());
    screen.settle();
  }
  bool chosen(const std::string& label) {
    return last(label).style.color == quillon::Color(project::TovikEditorTheme::dark().colors.primary);
  }

  ScreenHost screen{{1100, 800}};
};

TEST_F(StyleLibraryPageTest, ScopeAndMoodChoicesAndTheCountThatNeverChanges) {
  struct Case {
    std::vector<const char*> taps;
    std::vector<const char*> chosenLabels;
    std::vector<const char*> notChosen;
  };
  const std::vector<Case> cases = {
      {{}, {"All", "All styles"}, {"Mine", "TOVIK", "Team", "Minimal"}},
      {{"Team"}, {"Team"}, {"All", "Mine"}},
      {{"Team", "All"}, {"All"}, {"Team"}},
      {{"Bold", "Bold"}, {"Bold"}, {"All styles", "Minimal"}},
      {{"TOVIK", "Editorial"}, {"TOVIK", "Editorial"}, {"All", "All styles"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps.empty() ? "at first" : c.taps.back());
    screen.show(quillon::SizedBox::shrink());
    screen.show(quillon::makeView<StyleLibraryPage>());
    for (const char* label : c.taps) tap(label);
    for (const char* label : c.chosenLabels) EXPECT_TRUE(chosen(label)) << label;
    for (const char* label : c.notChosen) EXPECT_FALSE(chosen(label)) << label;
    EXPECT_TRUE(screen.shows("0 recipes"));
    EXPECT_TRUE(screen.shows("—")) << "there are no recipes to show";
  }
}

TEST_F(StyleLibraryPageTest, TheSaveDialogStoresNothingAndStartsPrivateEachTime) {
  tap("Save current style as recipe");
  ASSERT_TRUE(screen.shows("Save style as recipe"));
  EXPECT_TRUE(chosen("Private"));
  tap("Team");
  EXPECT_TRUE(chosen("Team"));
  EXPECT_FALSE(chosen("Private"));
  tap("Capture the current style settings — palette mood, type pair, density, radii and tone.");
  EXPECT_TRUE(screen.shows("Save style as recipe")) << "a tap on the card keeps the dialog";
  tap("Save recipe");
  EXPECT_FALSE(screen.shows("Save style as recipe"));
  EXPECT_TRUE(screen.shows("0 recipes"));

  tap("Save current style as recipe");
  EXPECT_TRUE(chosen("Private")) << "the visibility starts private again";
  screen.host.tap({5, 5});
  screen.settle();
  EXPECT_FALSE(screen.shows("Save style as recipe")) << "a tap on the scrim closes";
  for (const char* closer : {"Cancel", "✕"}) {
    tap("Save current style as recipe");
    tap(closer);
    EXPECT_FALSE(screen.shows("Save style as recipe")) << closer;
  }
}

TEST_F(StyleLibraryPageTest, EveryTextInEnglishAndRussian) {
  struct Case {
    const char* locale;
    std::vector<const char*> texts;
  };
  const std::vector<Case> cases = {
      {"en",
       {"Style Library",
        "0 recipes",
        "Style recipes combine a palette mood, type pair, density, radii and tone — applied on top of a "
        "Brand Kit.",
        "Save current style as recipe",
        "Style recipes are presentational — applying a recipe over a Brand Kit is deferred to a future "
        "milestone.",
        "Go to Brand Kits",
        "All",
        "Mine",
        "TOVIK",
        "Team",
        "All styles",
        "Minimal",
        "Bold",
        "Corporate",
        "Playful",
        "Editorial",
        "Save style as recipe",
        "Capture the current style settings — palette mood, type pair, density, radii and tone.",
        "Recipe name",
        "e.g. Compact Corporate",
        "Visibility",
        "Private",
        "Cancel",
        "Save recipe"}},
      {"ru",
       {"Библиотека стилей",
        "0 рецептов",
        "Рецепты стилей объединяют палитру, шрифтовую пару, плотность, радиусы и тон — накладываются поверх "
        "Brand "
        "Kit.",
        "Сохранить текущий стиль как рецепт",
        "Библиотека стилей — презентационный экран. Применение рецепта поверх Brand Kit отложено до "
        "следующего "
        "этапа.",
        "Перейти к Brand Kits",
        "Все",
        "Мои",
        "TOVIK",
        "Команда",
        "Все стили",
        "Минимализм",
        "Брутальный",
        "Корпоративный",
        "Игровой",
        "Редакционный",
        "Сохранить стиль как рецепт",
        "Зафиксировать текущие настройки стиля — палитру, шрифтовую пару, плотность, радиусы и тон.",
        "Название рецепта",
        "например, Компактный корпоративный",
        "Видимость",
        "Только я",
        "Отмена",
        "Сохранить рецепт"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    screen.show(quillon::SizedBox::shrink());
    screen.show(quillon::makeView<StyleLibraryPage>(), c.locale);
    tap(c.locale == std::string("en") ? "Save current style as recipe"
                                      : "Сохранить текущий стиль как рецепт");
    for (const char* text : c.texts) EXPECT_TRUE(screen.shows(text)) << text;
  }
}

TEST_F(StyleLibraryPageTest, MatchesTheReviewedPictures) {
  EXPECT_TRUE(render::testing::matchesReviewedPicture(screen.host.frame(),
                                                      "pictures/style_library_native_dark_en.png"));
  tap("Save current style as recipe");
  screen.settleAnimations();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(screen.host.frame(),
                                                      "pictures/style_library_dialog_native_dark_en.png"));
}

}  // namespace
}  // namespace tovik::product_ui
