#include "product_ui/screens/templates_screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "product_ui/tests/product_screen_fixture.h"
#include "render/tests/picture_compare.h"

namespace tovik::product_ui {
namespace templates_screen_test {

using project::ProjectTemplate;
using screen_fixture::ScreenHost;
using Uses = std::vector<std::pair<std::string, std::string>>;

ProjectTemplate entry(const std::string& id, const std::string& name, const std::string& description = "") {
  ProjectTemplate t;
  t.id = id;
  t.name = name;
  t.description = description;
  return t;
}

TEST(TemplatesScreen, UseTemplateIsAnsweredAtOnceAndNamedByTheListing) {
  struct Case {
    const char* what;
    std::string action;
    std::function<base::Future<std::vector<ProjectTemplate>>()> listing;
    bool handled;
    Uses used;
  };
  const auto listed = [] {
    return base::makeReadyFuture(std::vector<ProjectTemplate>{entry("shop", "Shop"), entry("blog", "Blog"),
                                                              entry("shop", "Second shop")});
  };
  const std::vector<Case> cases = {
      {"a listed id takes the first name", "use-template:shop", listed, true, {{"shop", "Shop"}}},
      {"an id not listed names itself", "use-template:none", listed, true, {{"none", "none"}}},
      {"an empty listing",
       "use-template:shop",
       [] { return base::makeReadyFuture(std::vector<ProjectTemplate>{}); },
       true,
       {{"shop", "shop"}}},
      {"a failed listing",
       "use-template:shop",
       [] {
         return base::makeFailedFuture<std::vector<ProjectTemplate>>(
             std::make_exception_ptr(std::runtime_error("unreadable")));
       },
       true,
       {{"shop", "shop"}}},
      {"an empty id", "use-template:", listed, true, {{"", ""}}},
      {"the name the card showed", "use-template:shop:[\"Магазин\"]", listed, true, {{"shop", "Магазин"}}},
      {"a card that showed no name", "use-template:shop:[\"\"]", listed, true, {{"shop", "Shop"}}},
      {"another screen's action", "use-kit:shop", listed, false, {}},
      {"the bare prefix without a colon", "use-template", listed, false, {}},
  };
  base::EventLoop loop;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Uses used;
    TemplatesScreenInputs inputs{
        c.listing, [&used](const std::string& id, const std::string& name) { used.emplace_back(id, name); }};
    EXPECT_EQ(handleTemplatesAction(c.action, inputs), c.handled);
    loop.runUntilIdle();
    EXPECT_EQ(used, c.used);
  }
}

TEST(TemplatesScreen, TheAnswerComesBeforeTheListingAndTheUseAfterIt) {
  base::EventLoop loop;
  base::Promise<std::vector<ProjectTemplate>> listing;
  Uses used;
  TemplatesScreenInputs inputs{
      [&listing] { return listing.future(); },
      [&used](const std::string& id, const std::string& name) { used.emplace_back(id, name); }};
  EXPECT_TRUE(handleTemplatesAction("use-template:shop", inputs));
  loop.runUntilIdle();
  EXPECT_TRUE(used.empty());
  listing.setValue({});
  loop.runUntilIdle();
  EXPECT_EQ(used, (Uses{{"shop", "shop"}})) << "a list that turns out empty still uses the id";
}

TEST(TemplatesScreen, ColumnsFollowTheWidthAndGradientsTheId) {
  for (const auto& [width, columns] : std::vector<std::pair<double, int>>{
           {1101, 4}, {1100, 3}, {801, 3}, {800, 2}, {561, 2}, {560, 1}, {0, 1}})
    EXPECT_EQ(templateGridColumns(width), columns) << width;
  EXPECT_EQ(templateGradient("shop"), templateGradient(std::string("sh") + "op"));
  // FNV-1a of "" is 2166136261, at position 2166136261 % 12 = 1.
  EXPECT_EQ(templateGradient(""), (std::pair<std::uint32_t, std::uint32_t>{0xFF29C467, 0xFF9B8AFB}));
}

class TemplatesPageTest : public ::testing::Test {
 protected:
  void show(quillon::Size size = {1164, 900}) {
    // One loop per thread: the old host goes first.
    host.reset();
    host = std::make_unique<ScreenHost>(size);
    host->show(quillon::makeView<TemplatesPage>(
        [this] { return listing.future(); },
        [this](const std::string& id, const std::string& name) { used.emplace_back(id, name); }));
  }
  std::unique_ptr<ScreenHost> host;
  base::Promise<std::vector<ProjectTemplate>> listing;
  Uses used;
};

TEST_F(TemplatesPageTest, TheRingStaysUntilAListComesAndAfterAFailure) {
  show();
  EXPECT_TRUE(host->shows("Templates"));
  EXPECT_TRUE(host->keyed("templates-loading"));
  listing.setError(std::make_exception_ptr(std::runtime_error("unreadable")));
  host->settle();
  EXPECT_TRUE(host->keyed("templates-loading"));
  EXPECT_FALSE(host->keyed("templates-empty"));
}

TEST_F(TemplatesPageTest, AnEmptyListShowsTheTileWithoutText) {
  show();
  listing.setValue({});
  host->settle();
  EXPECT_TRUE(host->keyed("templates-empty"));
  EXPECT_FALSE(host->keyed("templates-loading"));
  EXPECT_FALSE(host->keyed("templates-grid"));
}

TEST_F(TemplatesPageTest, CardsShareTheWidthAndUseCallsLikeTheAction) {
  struct Case {
    quillon::Size size;
    double cardWidth;
  };
  // The page's padding takes 64 of the width.
  for (const Case& c : {Case{{1164, 900}, (1100 - 2 * 12) / 3.0}, Case{{1165, 900}, (1101 - 3 * 12) / 4.0},
                        Case{{624, 900}, 560}}) {
    SCOPED_TRACE(c.size.width);
    listing = {};
    used.clear();
    show(c.size);
    listing.setValue({entry("shop", "Shop", "A small shop"), entry("blog", "Blog")});
    host->settle();
    EXPECT_NEAR(host->keyedSize("template-card-shop").width, c.cardWidth, 0.01);
  }
  host->tap("Use");
  Uses fromAction;
  TemplatesScreenInputs inputs{
      [] { return base::makeReadyFuture(std::vector<ProjectTemplate>{entry("shop", "Shop")}); },
      [&fromAction](const std::string& id, const std::string& name) { fromAction.emplace_back(id, name); }};
  handleTemplatesAction("use-template:shop", inputs);
  host->settle();
  EXPECT_EQ(used, (Uses{{"shop", "Shop"}}));
  EXPECT_EQ(used, fromAction);
}

TEST_F(TemplatesPageTest, RussianTextsAndTheReviewedPicture) {
  host.reset();
  host = std::make_unique<ScreenHost>(quillon::Size{1000, 700});
  host->show(quillon::makeView<TemplatesPage>([this] { return listing.future(); }, nullptr), "ru");
  listing.setValue({entry("shop", "Магазин", "Витрина с корзиной")});
  host->settle();
  EXPECT_TRUE(host->shows("Шаблоны"));
  EXPECT_TRUE(host->shows("Использовать"));

  listing = {};
  show({1000, 700});
  listing.setValue(
      {entry("landing", "Landing page", "A hero, three features and a sign-up form."),
       entry("shop", "Shop with a name far too long to fit on a single line of its card",
             "A catalogue with a cart and a checkout, described at such length that the description "
             "cannot fit in two lines of the card and has to end with an ellipsis."),
       entry("blog", "Blog", "Posts with tags.")});
  host->settle();
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(host->host.frame(), "pictures/templates_native_dark_en.png"));
}

}  // namespace templates_screen_test
}  // namespace tovik::product_ui
