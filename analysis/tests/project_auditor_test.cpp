// The project audit over a fixture project: the exact advisory list, Russian texts included.

#include <gtest/gtest.h>

#include "analysis/actions/project_auditor.h"
#include "base/json/json.h"

namespace tovik::analysis {
namespace {

namespace project_auditor_test {

// Each document exists to trigger an advisory or to show that none is given. `/missing` has no
// screen file, `orphan.tovik` has no route, and `/team` is named by no text, since
// `navigate:/about/team` does not count for it. `/product/42` satisfies `/product/:id`, and
// `/about/` with its trailing slash satisfies `/about`. The files holding a macro, an import or a
// nested path must not be reported as orphans.
ProjectAuditInput fixtureProject() {
  ProjectAuditInput input;
  input.documents = {
      {"tovik/main.tovik",
       "AppMainBuilder initialRoute: /home\n"
       "  AppRoute /home\n  AppRoute \"/product/:id\"\n  AppRoute /about\n  AppRoute /team\n"
       "  AppRoute /missing\n"},
      {"tovik/home.tovik",
       "Column\n  Button onTap: \"navigate:/about/team\"\n  Text \"/product/42\"\n  Link to: \"/about/\"\n"},
      {"tovik/product.tovik", "Records collection: \"people\"\n"},
      {"tovik/about.tovik", "Text \"a\"\n"},
      {"tovik/team.tovik", "Records collection: 'people'\nRecords collection: \"orders\"\n"},
      {"tovik/orphan.tovik", "Text \"left over\"\n"},
      {"tovik/widgets.tovik", "@Card\n  Text \"x\"\n"},
      {"tovik/imports.tovik", "import widgets\n"},
      {"tovik/sub/deep.tovik", "Text \"deep\"\n"},
  };
  // The path covers the `people` collection, which leaves `orders` as the one shown without data.
  input.fixturePaths = {"data/records/people.fixture.json"};
  // The field names of `orders` reappear in the suggestion as `id, total`, so changing them here
  // changes both expected texts.
  input.recordsSchema = "Collection \"orders\"\n  Field \"id\"\n  Field \"total\"\nCollection \"people\"\n  Field \"name\"\n";
  return input;
}

}  // namespace project_auditor_test

// The English side is compared as JSON and the Russian side separately, because the expected JSON
// carries no Russian text. Both comparisons depend on order: the missing fixture comes first, then
// the route without a screen, the orphan screen and the unreachable route.
TEST(ProjectAuditorTest, GivesTheAdvisoriesOfAFixtureProject) {
  const auto advisories = ProjectAuditor().audit(project_auditor_test::fixtureProject());
  base::Json list = base::Json::array();
  std::vector<std::string> russian;
  for (const AdvisoryRecord& record : advisories) {
    list.push_back(record.toJson());
    russian.push_back(record.messageRu);
  }
  const base::Json expected = base::Json::parse(R"([
    {"severity":"info","code":"collection_no_fixture","message":"'tovik/team.tovik' shows the 'orders' collection, but the project ships no data for it — the screen renders empty until someone adds the first record.","file":"tovik/team.tovik","suggestion":"Write data/records/orders.fixture.json with a few records (relative dates — \"-3d\", \"today\" — so the demo does not age) — the schema declares fields: id, total, or keep it empty on purpose and give the screen a visible empty state. Check the result with `tovik_records read` — a screenshot cannot tell \"saved\" from \"merely displayed\". `tovik_records fill` does NOT count as the fix: it seeds the preview store, not the project, and is gone on a fresh checkout."},
    {"severity":"warning","code":"route_no_screen","message":"Route '/missing' is declared in tovik/main.tovik but its screen 'tovik/missing.tovik' does not exist.","file":"tovik/missing.tovik","route":"/missing","suggestion":"Create 'tovik/missing.tovik', or remove the AppRoute if the route is unused."},
    {"severity":"warning","code":"orphan_screen","message":"Screen 'tovik/orphan.tovik' has no route in tovik/main.tovik.","file":"tovik/orphan.tovik","suggestion":"Wire an 'AppRoute /orphan' in tovik/main.tovik, or delete the file if it is leftover."},
    {"severity":"info","code":"unreachable_route","message":"Route '/team' ('tovik/team.tovik') is not reachable — nothing navigates to it.","file":"tovik/team.tovik","route":"/team","suggestion":"Add an action that navigates here (navigator.show(\"/team\")), or keep it if it's a deep-link only."}
  ])");
  // The dump is printed on failure, since a mismatch anywhere in these long texts would otherwise
  // be hard to find.
  EXPECT_EQ(list, expected) << list.dump(2);
  // Stops the test when the count is wrong, because the checks below index the list up to 3.
  ASSERT_EQ(russian.size(), 4u);
  EXPECT_EQ(russian[0],
            "“tovik/team.tovik” показывает коллекцию “orders”, но данных для неё в проекте нет — экран останется "
            "пустым, пока кто-нибудь не добавит первую запись. Напишите data/records/orders.fixture.json с "
            "несколькими записями (даты относительные — \"-3d\", \"today\", чтобы демо не устарело) — схема объявляет "
            "поля: id, total или оставьте коллекцию пустой намеренно и дайте экрану видимое пустое состояние. "
            "Результат проверяется `tovik_records read` — по скриншоту «сохранено» и «нарисовано» неотличимы. "
            "`tovik_records fill` починкой не считается: он наполняет хранилище превью, а не проект, и на свежем "
            "клоне его нет.");
  EXPECT_EQ(russian[1],
            "Маршрут “/missing” объявлен в tovik/main.tovik, но его экрана “tovik/missing.tovik” не существует. "
            "Создайте “tovik/missing.tovik” или уберите AppRoute, если маршрут не нужен.");
  EXPECT_EQ(russian[2],
            "На экран “tovik/orphan.tovik” не ведёт ни один маршрут в tovik/main.tovik. Пропишите “AppRoute /orphan” "
            "в tovik/main.tovik или удалите файл, если он остался от прошлой правки.");
  EXPECT_EQ(russian[3],
            "На маршрут “/team” (“tovik/team.tovik”) ничто не переходит — попасть на него нельзя. Добавьте действие с "
            "navigator.show(\"/team\") или оставьте как есть, если это только deep-link.");
}

// The fixture project reports `/team` as unreachable by default. Naming `Button`, which
// `home.tovik` uses, as a navigation source must remove that advisory, even though no text spells
// out the route.
TEST(ProjectAuditorTest, NavigationSourcesSilenceUnreachableRoutes) {
  ProjectAuditInput input = project_auditor_test::fixtureProject();
  input.navigationSourceNames = {"Button"};
  for (const AdvisoryRecord& record : ProjectAuditor().audit(input)) {
    EXPECT_NE(record.code, AdvisoryCode::unreachableRoute);
  }
}

// The site pages cover a viewport reached through a macro and one that cannot be reached.
// `b.tovik` uses `$Page`, whose body holds `CustomScrollView`, so it passes. `a.tovik` has no
// scroller at all. `$Loop` and `$Other` use each other, so following macros from `c.tovik` has to
// stop on the cycle and still report the page.
TEST(ProjectAuditorTest, WebsitePagesWithoutAScroller) {
  ProjectAuditInput input;
  input.kind = AuditedProjectKind::website;
  input.viewportNames = {"CustomScrollView"};
  input.documents = {
      {"site/b.tovik", "Column\n  $Page\n"},
      {"site/a.tovik", "Text \"plain\"\n"},
      {"site/page.tovik", "@Page\n  CustomScrollView\n"},
      {"site/loop.tovik", "@Loop\n  Column\n    $Other\n"},
      {"site/other.tovik", "@Other\n  $Loop\n"},
      {"site/c.tovik", "$Loop\n"},
  };
  std::vector<std::string> files;
  for (const AdvisoryRecord& record : ProjectAuditor().audit(input)) {
    EXPECT_EQ(record.code, AdvisoryCode::pageWithoutScroller);
    files.push_back(record.file.value_or(""));
  }
  // The files that define `@Page`, `@Loop` and `@Other` are absent too: macro definitions are not
  // judged as pages.
  EXPECT_EQ(files, (std::vector<std::string>{"site/a.tovik", "site/c.tovik"}));
  // With no viewport names known, the audit stays silent instead of reporting every page as
  // lacking a scroller.
  input.viewportNames.clear();
  EXPECT_TRUE(ProjectAuditor().audit(input).empty());
}

}  // namespace
}  // namespace tovik::analysis
