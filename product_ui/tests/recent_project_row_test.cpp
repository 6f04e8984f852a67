/*
 * Checks the detail line and the cover colours of a recent project as plain functions, then draws
 * two rows in a host and taps them. The rows share one pair of callbacks that write to a log, so
 * the log shows which button was hit, for which path and in what order. The drawn part runs once
 * in English and once in Russian.
 */
#include "product_ui/widgets/recent_project_row.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "product_ui/tests/product_screen_fixture.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/flex_views.h"

namespace tovik::product_ui {
namespace recent_project_row_test {

using platform::ProjectListItemState;
using screen_fixture::ScreenHost;

// Builds the time from local calendar parts: tm_year counts from 1900 and tm_mon from 0, so 2026,
// 3, 5 is stored as 126, 2, 5. Noon keeps the date well away from midnight, and tm_isdst of -1
// leaves daylight saving for mktime to work out.
editor::EditorTime localNoon(int year, int month, int day) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = 12;
  parts.tm_isdst = -1;
  return std::chrono::time_point_cast<std::chrono::microseconds>(
      std::chrono::system_clock::from_time_t(std::mktime(&parts)));
}

// An empty workspace name counts as none, so the dated project falls through to its date and the
// undated one to its path, which reads the same in both languages.
TEST(RecentProjectRow, TheDetailLinePrefersTheWorkspaceThenTheDateThenThePath) {
  const editor::RecentProjectInfo dated{"/p/shop", "Shop", localNoon(2026, 3, 5)};
  const editor::RecentProjectInfo undated{"/p/shop", "Shop", std::nullopt};
  struct Case {
    // A reference to one of the two locals above, which must outlive the table.
    const editor::RecentProjectInfo& project;
    std::optional<std::string> workspace;
    bool russian;
    const char* shown;
  } cases[] = {
      {dated, "Acme", false, "Acme"},
      {dated, "", false, "Updated 5.3.2026"},
      {dated, std::nullopt, true, "Обновлён 5.3.2026"},
      {undated, "", false, "/p/shop"},
      {undated, std::nullopt, true, "/p/shop"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(recentProjectDetail(c.project, c.workspace,
                                  *editor_ui::lookupEditorLocalizationsByName(c.russian ? "ru" : "en")),
              c.shown)
        << c.shown;
}

TEST(RecentProjectRow, ACoverIsStableForAPathAndPathsSpreadOverThePairs) {
  // The second path is joined at run time, so the match must come from its characters.
  EXPECT_EQ(recentProjectCover("/p/shop"), recentProjectCover(std::string("/p/") + "shop"));
  std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
  for (int i = 0; i < 60; ++i) seen.insert(recentProjectCover("/projects/app-" + std::to_string(i)));
  // The 60 paths must reach exactly six pairs. A change to the pairs or to how a path picks one
  // can break this count.
  EXPECT_EQ(seen.size(), 6u);
}

// Alpha has a state and a workspace, Beta has neither, so Beta shows no badge and its path as the
// detail line.
TEST(RecentProjectRow, TheBadgeShowsOnlyWithAStateAndTheButtonsCallWithThePath) {
  for (const std::string locale : {"en", "ru"}) {
    ScreenHost host({700, 300});
    std::vector<std::string> log;
    auto open = [&log](const std::string& path) { log.push_back("open " + path); };
    auto remove = [&log](const std::string& path) { log.push_back("remove " + path); };
    quillon::ViewRef rows = quillon::makeView<quillon::Column>(quillon::ViewList{
        std::make_shared<RecentProjectRow>(editor::RecentProjectInfo{"/p/a", "Alpha", std::nullopt}, open,
                                           remove, ProjectListItemState::cloudOnly, "Acme", "row"),
        std::make_shared<RecentProjectRow>(editor::RecentProjectInfo{"/p/b", "Beta", std::nullopt}, open,
                                           remove, std::nullopt, std::nullopt, "row")});
    host.show(std::make_shared<quillon::Navigator>([rows](const quillon::RouteSettings&) {
                return std::make_unique<quillon::MaterialPageRoute>(
                    [rows](quillon::BuildContext&) { return rows; });
              }),
              locale);
    const bool ru = locale == "ru";
    EXPECT_TRUE(host.shows(ru ? "В облаке" : "In cloud")) << locale;
    EXPECT_TRUE(host.keyed("rowBadge-/p/a"));
    EXPECT_FALSE(host.keyed("rowBadge-/p/b")) << "no state, no badge";
    EXPECT_TRUE(host.shows("Acme"));
    EXPECT_TRUE(host.shows("/p/b"));
    int tooltips = 0;
    // A std::function, because the lambda has to call itself by name. It counts tooltips by
    // message, so others in the tree do not matter.
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      if (auto* tip = dynamic_cast<const quillon::Tooltip*>(&element.view()))
        tooltips += tip->message == (ru ? "Убрать из недавних" : "Remove from recent");
      element.visitChildren(walk);
    };
    walk(*host.host.binding().rootElement(host.host.viewId()));
    EXPECT_EQ(tooltips, 2) << locale;
    // Taps the centre of each box, turned from local to global coordinates. The log is compared
    // whole, so a tap on Alpha's remove button that also opened the row would fail the test.
    for (const char* key : {"rowRemove-/p/a", "row-/p/b"}) {
      auto* box = dynamic_cast<quillon::RenderBox*>(host.keyed(key)->findRenderObject());
      ASSERT_TRUE(box) << key;
      host.host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
      host.settle();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"remove /p/a", "open /p/b"})) << locale;
  }
}

}  // namespace recent_project_row_test
}  // namespace tovik::product_ui
