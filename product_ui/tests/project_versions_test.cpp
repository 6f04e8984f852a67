// The open project's cloud revisions feed the version history: the mapping, the data element that
// documents bind, and the shipped document and the native page over a real session.

#include <gtest/gtest.h>

#include "base/json/json.h"
#include "editor/core/debug/debug_keyed_views.h"
#include "editor/services/version_history_session.h"
#include "platform/client/api/project_views.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/data/project_versions.h"
#include "product_ui/screens/version_history_screen.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "render/register/tovik_register.h"
#include "render/tests/document_ambient.h"
#include "render/tests/scoped_builders.h"

namespace tovik::product_ui {
namespace project_versions_test {

using screen_fixture::ScreenHost;

platform::RevisionSummary revision(std::string id, std::optional<std::int64_t> number,
                                   std::optional<std::string> committedAt) {
  platform::RevisionSummary summary;
  summary.revisionId = std::move(id);
  summary.revision = number;
  summary.committedAt = std::move(committedAt);
  return summary;
}

// A session over a sync whose history answers what `listed` holds at each read.
struct FakeHistory {
  FakeHistory() {
    editor::PlatformVersionHistorySync sync;
    sync.isLinked = [] { return true; };
    sync.revisionHistory = [this] {
      ++reads;
      return base::makeReadyFuture(listed);
    };
    session = std::make_unique<editor::VersionHistorySession>(std::move(sync));
  }
  std::vector<platform::RevisionSummary> listed;
  int reads = 0;
  std::unique_ptr<editor::VersionHistorySession> session;
};

// Where the view keyed `key` shows (a document's keys included), as the studio's key list says.
std::optional<quillon::Rect> keyedRect(ScreenHost& screen, const std::string& key) {
  const base::Json rows =
      base::parseJson(editor::keyedViewsOf(*screen.host.binding().rootElement(screen.host.viewId())));
  for (const base::Json& row : rows)
    if (row["key"] == key && row["w"].get<double>() > 0)
      return quillon::Rect::fromLTWH(row["x"].get<double>(), row["y"].get<double>(), row["w"].get<double>(),
                                     row["h"].get<double>());
  return std::nullopt;
}
bool showsKeyed(ScreenHost& screen, const std::string& key) { return keyedRect(screen, key).has_value(); }

void tapKeyed(ScreenHost& screen, const std::string& key) {
  const std::optional<quillon::Rect> at = keyedRect(screen, key);
  ASSERT_TRUE(at) << key;
  screen.host.tap(at->center());
  screen.settle();
}

TEST(ProjectVersions, RevisionsBecomeAutomaticVersionsLabelledByNumberAndGroupedByDate) {
  const std::vector<VersionEntry> entries = versionEntriesOf(
      {revision("r-3", 3, "2026-12-20T10:00:00Z"), revision("r-2", std::nullopt, "2026-12-20"),
       revision("r-1", 1, std::nullopt), revision("r-0", 0, "not a date")});
  const std::vector<VersionEntry> expected = {{"r-3", "#3", VersionKind::automatic, "20.12.2026"},
                                              {"r-2", "#r-2", VersionKind::automatic, "20.12.2026"},
                                              {"r-1", "#1", VersionKind::automatic, ""},
                                              {"r-0", "#0", VersionKind::automatic, ""}};
  EXPECT_EQ(entries, expected);
}

// The shipped document over a session whose project has two revisions of one day.
struct ShippedHistory {
  // First, so that it puts the names back after everything the builders hold is gone.
  render::testing::ScopedBuilders scopedBuilders_;
  ShippedHistory() {
    history.listed = {revision("r-2", 2, "2026-12-20T10:00:00Z"), revision("r-1", 1, "2026-12-20T09:00:00Z")};
    scopedBuilders_.add({std::make_shared<ProductDataBuilder>(
        projectVersionsDataDefinition(projectVersionSourceOf(*history.session)))});
  }
  void show(ScreenHost& screen, const std::string& locale = "en") {
    MarkupLoader load = [](const std::string& name) {
      return base::makeReadyFuture(screen_fixture::sealedDocument(name));
    };
    screen.show(versionHistoryScreen({projectVersionSourceOf(*history.session), load}), locale);
    screen.settle();
  }
  FakeHistory history;
};

TEST(ProjectVersions, TheShippedTimelineListsTheProjectsRevisionsWhichTheKindPillsFilter) {
  ShippedHistory shipped;
  ScreenHost screen({1280, 900});
  render::testing::DocumentAmbient ambient;
  shipped.show(screen);
  ASSERT_EQ(screen.surfaces().at(0)->shownKind(), "markup");
  EXPECT_EQ(shipped.history.reads, 1) << "shown, the history is read";
  for (const char* shown : {"· 2", "20.12.2026", "#2", "#1"}) EXPECT_TRUE(screen.shows(shown)) << shown;
  EXPECT_TRUE(showsKeyed(screen, "versionRow-r-2") && showsKeyed(screen, "versionRow-r-1"));

  tapKeyed(screen, "versionFilter-manual");
  EXPECT_TRUE(screen.shows("· 0")) << "sync revisions are not named ones";
  EXPECT_FALSE(showsKeyed(screen, "versionRow-r-2"));
  tapKeyed(screen, "versionFilter-auto");
  EXPECT_TRUE(screen.shows("· 2"));

  // A later read with a new revision redraws the timeline.
  shipped.history.listed.insert(shipped.history.listed.begin(), revision("r-3", 3, "2026-12-21T08:00:00Z"));
  (void)shipped.history.session->open();
  screen.settle();
  EXPECT_TRUE(screen.shows("· 3"));
  EXPECT_TRUE(showsKeyed(screen, "versionRow-r-3"));
  EXPECT_TRUE(screen.shows("21.12.2026"));
}

TEST(ProjectVersions, NamingARevisionOpensTheDialogWhichTheCardKeepsAndItsControlsClose) {
  ShippedHistory shipped;
  for (const std::string locale : {"en", "ru"}) {
    SCOPED_TRACE(locale);
    ScreenHost screen({1280, 900});
    render::testing::DocumentAmbient ambient(locale);
    shipped.show(screen, locale);
    const bool ru = locale == "ru";
    for (const char* closer : {"versionNameBackdrop", "versionNameClose", "versionNameCancel", "versionNameSave"}) {
      SCOPED_TRACE(closer);
      tapKeyed(screen, "versionName-r-1");
      ASSERT_TRUE(showsKeyed(screen, "versionNameDialog"));
      for (const char* shown :
           {ru ? "Назвать версию" : "Name this version",
            ru ? "Дайте снимку понятное имя, чтобы легко найти его позже."
               : "Give this snapshot a meaningful name so you can find it later.",
            ru ? "Название версии" : "Version name",
            ru ? "например, Перед сменой палитры" : "e.g. Before palette change",
            ru ? "Сохранить название" : "Save name", ru ? "Отмена" : "Cancel"})
        EXPECT_TRUE(screen.shows(shown)) << shown;
      tapKeyed(screen, "versionNameDialog");
      EXPECT_TRUE(showsKeyed(screen, "versionNameDialog")) << "a tap on the card keeps it open";
      if (std::string(closer) == "versionNameBackdrop")
        screen.host.tap({8, 8});
      else
        tapKeyed(screen, closer);
      screen.settle();
      EXPECT_FALSE(showsKeyed(screen, "versionNameDialog"));
    }
  }
}

TEST(ProjectVersions, TheShippedSelectorsOpenAMenuOfTheRevisionsAndShowTheChosenOne) {
  ShippedHistory shipped;
  ScreenHost screen({1280, 900});
  render::testing::DocumentAmbient ambient;
  shipped.show(screen);
  tapKeyed(screen, "versionCompare");
  tapKeyed(screen, "versionToSelector");
  ASSERT_TRUE(showsKeyed(screen, "versionMenu-to"));
  tapKeyed(screen, "versionMenu-to-r-1");
  EXPECT_FALSE(showsKeyed(screen, "versionMenu-to"));
  EXPECT_TRUE(screen.shows("r-1  ▾"));
  EXPECT_TRUE(screen.shows("v5  ▾")) << "the other side stays";

  // Filtering the timeline leaves the menus every version.
  tapKeyed(screen, "versionFilter-manual");
  tapKeyed(screen, "versionFromSelector");
  EXPECT_TRUE(showsKeyed(screen, "versionMenu-from-r-2"));
}

TEST(ProjectVersions, WithoutAProjectTheShippedSelectorOpensAnEmptyMenu) {
  ShippedHistory shipped;
  shipped.history.listed.clear();
  ScreenHost screen({1280, 900});
  render::testing::DocumentAmbient ambient;
  shipped.show(screen);
  EXPECT_TRUE(screen.shows("· 0"));
  tapKeyed(screen, "versionCompare");
  tapKeyed(screen, "versionFromSelector");
  ASSERT_TRUE(showsKeyed(screen, "versionMenu-from"));
  EXPECT_FALSE(showsKeyed(screen, "versionMenu-from-v5"));
  EXPECT_TRUE(screen.shows("v5  ▾"));
}

TEST(ProjectVersions, TheNativePageIsFedByTheSessionAndRedrawnAsItChanges) {
  FakeHistory history;
  history.listed = {revision("r-4", 4, "2026-12-19T10:00:00Z")};
  ScreenHost screen({1280, 900});
  screen.show(versionHistoryFeed(projectVersionSourceOf(*history.session)));
  EXPECT_EQ(history.reads, 1);
  EXPECT_TRUE(screen.shows("· 1"));
  EXPECT_TRUE(screen.keyed("version-row-r-4"));
  history.listed.push_back(revision("r-3", 3, "2026-12-18T10:00:00Z"));
  (void)history.session->open();
  screen.settle();
  EXPECT_TRUE(screen.shows("· 2"));
  EXPECT_TRUE(screen.shows("18.12.2026"));
}

}  // namespace project_versions_test
}  // namespace tovik::product_ui
