/*
 * Drives the version history page as a user would, tapping labels and keyed elements and then
 * reading back the texts, colours and pictures on screen. A page made without versions has an
 * empty timeline yet still compares v5 with v6, so the comparison tests can run on it. The
 * timeline, naming and selector tests pass a shared list of three versions instead. Each test
 * builds its own screen, so no filter, mode or open menu carries over from one test to another.
 */
#include "product_ui/widgets/version_history_page.h"

#include <gtest/gtest.h>

#include "editor_ui/controls/tovik_button.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "quillon/rendering/render_box.h"
#include "quillon/tests/buttons_test_support.h"
#include "render/tests/picture_compare.h"

namespace tovik::product_ui {
namespace {

using screen_fixture::ScreenHost;

// The chosen pill or tab is recognised by its text having the theme's primary colour. A label that
// is not on screen counts as not chosen, so the result is false in both cases.
bool chosen(ScreenHost& screen, const std::string& label) {
  auto shown = screen.text(label);
  return shown && shown->style.color == quillon::Color(project::TovikEditorTheme::dark().colors.primary);
}

TEST(VersionHistoryPage, FiltersLeaveTheTimelineEmptyAndComparingKeepsItsVersions) {
  ScreenHost screen({1280, 900});
  screen.show(quillon::makeView<VersionHistoryPage>());
  EXPECT_TRUE(chosen(screen, "All"));
  // "All" is already chosen at the start, so it is tapped last, when it has to win the choice back
  // from "Auto".
  for (const char* pill : {"Named", "Auto", "All"}) {
    SCOPED_TRACE(pill);
    screen.tap(pill);
    EXPECT_TRUE(chosen(screen, pill));
    for (const char* other : {"Named", "Auto", "All"})
      if (std::string(other) != pill) {
        EXPECT_FALSE(chosen(screen, other)) << other;
      }
    EXPECT_TRUE(screen.shows("· 0"));
  }

  EXPECT_TRUE(chosen(screen, "Preview"));
  // The "Changes" heading belongs to the comparison, which makes its presence the sign of the
  // current mode in the steps below.
  EXPECT_FALSE(screen.shows("Changes"));
  screen.tap("Compare");
  EXPECT_TRUE(chosen(screen, "Compare"));
  for (const char* shown :
       {"From", "To", "v5", "v6", "+0 added", "-0 removed", "Changes", "- Text \"Conversion\" color:#888",
        "+ Text \"Conversion %\" color:#29C467", "  Column children"})
    EXPECT_TRUE(screen.shows(shown)) << shown;
  screen.tap("Preview");
  EXPECT_FALSE(screen.shows("Changes"));
  screen.tap("Compare");
  EXPECT_TRUE(screen.shows("v5") && screen.shows("v6")) << "the compared versions stay as they were";

  // The page is still comparing at this point, so the heading that stays shows that the tap did
  // not switch modes, and the count of 0 that no version was added.
  screen.tap("Restore this version");
  EXPECT_TRUE(screen.shows("Changes")) << "restoring changes nothing";
  EXPECT_TRUE(screen.shows("· 0"));
}

// Taps the middle of the element's box: a 40 by 20 box is hit at its local point (20, 10), turned
// into screen coordinates. The assertions leave this helper alone, so after a failure the calling
// test goes on without the tap. It settles the screen afterwards, which a direct host.tap does
// not.
void tapKeyed(ScreenHost& screen, const std::string& key) {
  quillon::Element* element = screen.keyed(key);
  ASSERT_TRUE(element) << key;
  auto* box = dynamic_cast<quillon::RenderBox*>(element->findRenderObject());
  ASSERT_TRUE(box) << key;
  screen.host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
  screen.settle();
}

// Two manual versions and one automatic make the filter counts 2 and 1. The automatic one has no
// name, so its row shows the id "v6" instead.
const std::vector<VersionEntry> kVersions = {{"v7", "Before palette change", VersionKind::manual, "TODAY"},
                                             {"v6", "", VersionKind::automatic, "TODAY"},
                                             {"v2", "First", VersionKind::manual, "LAST WEEK"}};

TEST(VersionHistoryPage, TheTimelineListsTheVersionsUnderTheirHeadingsAndFilters) {
  ScreenHost screen({1280, 900});
  screen.show(quillon::makeView<VersionHistoryPage>(kVersions));
  for (const char* shown : {"· 3", "TODAY", "LAST WEEK", "Before palette change", "v6", "First"})
    EXPECT_TRUE(screen.shows(shown)) << shown;
  screen.tap("Named");
  EXPECT_TRUE(screen.shows("· 2"));
  // Rows are looked up by key here, since a filtered-out version must lose its whole row and not
  // just its text.
  EXPECT_FALSE(screen.keyed("version-row-v6"));
  screen.tap("Auto");
  EXPECT_TRUE(screen.shows("· 1"));
  EXPECT_TRUE(screen.keyed("version-row-v6"));
  EXPECT_FALSE(screen.keyed("version-row-v7"));
}

TEST(VersionHistoryPage, NamingOpensTheDialogWhichOnlyItsCloseControlsAndBackdropClose) {
  for (const std::string locale : {"en", "ru"}) {
    ScreenHost screen({1280, 900});
    screen.show(quillon::makeView<VersionHistoryPage>(kVersions), locale);
    const bool ru = locale == "ru";
    // One page serves all four closers, so each round also shows that the dialog opens again after
    // the previous close.
    for (const char* closer :
         {"version-name-backdrop", "version-name-close", "version-name-cancel", "version-name-save"}) {
      SCOPED_TRACE(closer);
      tapKeyed(screen, "version-name-v7");
      ASSERT_TRUE(screen.keyed("version-name-modal"));
      for (const char* shown : {ru ? "Назвать версию" : "Name this version",
                                ru ? "например, Перед сменой палитры" : "e.g. Before palette change",
                                ru ? "Сохранить название" : "Save name", ru ? "Отмена" : "Cancel"})
        EXPECT_TRUE(screen.shows(shown)) << shown;
      tapKeyed(screen, "version-name-card");
      EXPECT_TRUE(screen.keyed("version-name-modal")) << "a tap on the card keeps it open";
      // The backdrop is tapped near the window's corner, because a tap in its middle could land on
      // the card, which keeps the dialog open.
      if (std::string(closer) == "version-name-backdrop")
        screen.host.tap({8, 8});
      else
        tapKeyed(screen, closer);
      // Needed for the backdrop case, where the direct tap has not settled the screen. For the
      // other closers it merely repeats what tapKeyed did.
      screen.settle();
      EXPECT_FALSE(screen.keyed("version-name-modal"));
    }
  }
}

TEST(VersionHistoryPage, ASelectorOpensItsMenuAndShowsTheChosenVersion) {
  ScreenHost screen({1280, 900});
  screen.show(quillon::makeView<VersionHistoryPage>(kVersions));
  screen.tap("Compare");
  tapKeyed(screen, "version-compare-to");
  ASSERT_TRUE(screen.keyed("version-menu-to"));
  // Entry keys join the menu's key and the version id, so the same version has a different key in
  // the "from" menu.
  tapKeyed(screen, "version-menu-to-v2");
  EXPECT_FALSE(screen.keyed("version-menu-to"));
  EXPECT_TRUE(screen.shows("v2"));
  EXPECT_TRUE(screen.shows("v5")) << "the other side stays";
}

TEST(VersionHistoryPage, ASelectorOverNoVersionsOpensAnEmptyMenu) {
  ScreenHost empty({1280, 900});
  empty.show(quillon::makeView<VersionHistoryPage>());
  empty.tap("Compare");
  tapKeyed(empty, "version-compare-from");
  ASSERT_TRUE(empty.keyed("version-menu-from"));
  EXPECT_FALSE(empty.keyed("version-menu-from-v5")) << "no versions, no entries";
  // The selector keeps its v5 label although the page has no version of that id to offer in the
  // menu.
  EXPECT_TRUE(empty.shows("v5"));
}

// The first character of a line decides its colour: plus for success, minus for error, and a space
// for muted unchanged text.
TEST(VersionHistoryPage, DiffLinesAreColouredByWhatHappenedToThem) {
  ScreenHost screen({1280, 900});
  screen.show(quillon::makeView<VersionHistoryPage>());
  screen.tap("Compare");
  const auto& colors = project::TovikEditorTheme::dark().colors;
  struct Case {
    const char* line;
    std::uint32_t ink;
  };
  for (const Case& c : {Case{"+ Text \"78.4%\" fontSize:32 fontWeight:800", colors.success},
                        Case{"- Text \"Conversion\" color:#888", colors.error},
                        Case{"    fontSize:28 fontWeight:700", colors.textMuted}})
    EXPECT_EQ(screen.text(c.line)->style.color, quillon::Color(c.ink)) << c.line;
}

TEST(VersionHistoryPage, EveryTextInEnglishAndRussian) {
  // The two text lists must keep the same order, because one position in them is also used as the
  // tab to tap.
  struct Case {
    const char* locale;
    std::vector<const char*> texts;
  };
  const std::vector<Case> cases = {
      {"en",
       {"Version history", "All", "Named", "Auto", "Preview", "Compare", "From", "To", "+0 added",
        "-0 removed", "Changes", "Restoring will create a new version from this snapshot.",
        "Restore this version"}},
      {"ru",
       {"История версий", "Все", "Именованные", "Авто", "Превью", "Сравнить", "Откуда", "Куда",
        "+0 добавлено", "-0 удалено", "Изменения", "Восстановление создаст новую версию из этого снимка.",
        "Восстановить эту версию"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ScreenHost screen({1280, 900});
    screen.show(quillon::makeView<VersionHistoryPage>(), c.locale);
    // Index 5 is "Compare" or "Сравнить". It is tapped before the check because "Changes" and its
    // neighbours are not on the preview. A text inserted ahead of it would shift the index and tap
    // something else.
    screen.tap(c.texts[5]);
    for (const char* text : c.texts) EXPECT_TRUE(screen.shows(text)) << text;
  }
}

TEST(VersionHistoryPage, MatchesTheReviewedPictures) {
  ScreenHost screen({1280, 900});
  screen.show(quillon::makeView<VersionHistoryPage>());
  EXPECT_TRUE(render::testing::matchesReviewedPicture(screen.host.frame(),
                                                      "pictures/version_history_native_dark_en.png"));
  screen.tap("Compare");
  // The switch to comparing may still be moving. The frame is taken after the animations end so
  // that it is the same on each run.
  screen.settleAnimations();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(screen.host.frame(),
                                                      "pictures/version_history_compare_native_dark_en.png"));
}

}  // namespace
}  // namespace tovik::product_ui
