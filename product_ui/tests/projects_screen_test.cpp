#include "product_ui/screens/projects_screen.h"

#include <gtest/gtest.h>

#include "editor/core/debug/debug_keyed_views.h"
#include "platform/client/account_model/transfers.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/tests/fake_account_controllers.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "product_ui/widgets/projects_collections.h"
#include "product_ui/widgets/projects_page.h"
#include "quillon/keys/key_event.h"
#include "base/json/json.h"
#include "product_ui/widgets/recent_project_row.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "render/register/tovik_register.h"
#include "render/tests/document_ambient.h"
#include "render/tests/picture_compare.h"
#include "render/tests/scoped_builders.h"

namespace tovik::product_ui {
namespace projects_screen_test {

using platform::ProjectListItem;
using platform::ProjectListItemState;
using screen_fixture::ScreenHost;
using Items = std::vector<ProjectListItem>;

ProjectListItem item(const std::string& name, std::optional<int> day = std::nullopt,
                     std::optional<std::string> workspace = std::nullopt,
                     ProjectListItemState state = ProjectListItemState::localOnly) {
  ProjectListItem made;
  made.name = name;
  made.state = state;
  if (state != ProjectListItemState::cloudOnly) made.path = "/p/" + name;
  if (workspace) {
    made.workspaceName = workspace;
    made.id = "c-" + name;
  }
  if (day) made.modifiedAt = platform::WallTime(std::chrono::hours(24 * *day));
  return made;
}

void tapKey(ScreenHost& host, const std::string& key) {
  quillon::Element* element = host.keyed(key);
  ASSERT_TRUE(element) << key;
  auto* box = dynamic_cast<quillon::RenderBox*>(element->findRenderObject());
  ASSERT_TRUE(box) << key;
  host.host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
  host.settle();
}

std::vector<std::string> names(const Items& items) {
  std::vector<std::string> out;
  for (const ProjectListItem& each : items) out.push_back(each.name);
  return out;
}

TEST(ProjectsCatalogue, FiltersByNameOnlyAndSortsThreeWays) {
  const Items loaded = {item("beta", 2), item("Analytics dashboard", 5), item("alpha"),
                        item("Gamma", 9, "Team"), item("Проект Дельта", 1)};
  struct Case {
    const char* what;
    std::string query;
    ProjectSortOrder order;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"blanks match everything; usage keeps the loaded order",
       "   ",
       ProjectSortOrder::usage,
       {"beta", "Analytics dashboard", "alpha", "Gamma", "Проект Дельта"}},
      {"upper case matches a lower-case name", "DASH", ProjectSortOrder::usage, {"Analytics dashboard"}},
      {"Cyrillic letters match whatever their case", "проект дЕЛЬТА", ProjectSortOrder::usage, {"Проект Дельта"}},
      {"the workspace is not matched", "team", ProjectSortOrder::usage, {}},
      {"the path is not matched", "/p/", ProjectSortOrder::usage, {}},
      {"newest first, the undated last",
       "",
       ProjectSortOrder::date,
       {"Gamma", "Analytics dashboard", "beta", "Проект Дельта", "alpha"}},
      {"by lower-cased name",
       "",
       ProjectSortOrder::name,
       {"alpha", "Analytics dashboard", "beta", "Gamma", "Проект Дельта"}},
      {"filtered, then sorted",
       " a ",
       ProjectSortOrder::name,
       {"alpha", "Analytics dashboard", "beta", "Gamma"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(names(filterAndSortCatalogue(loaded, c.query, c.order)), c.shown);
  }
}

TEST(ProjectsScreen, ActionsInTheirOrderWithTheirAnswers) {
  base::EventLoop loop;
  std::vector<std::string> log;
  ProjectsScreenInputs inputs;
  inputs.openProject = [&log](const std::string& path) { log.push_back("open " + path); };
  inputs.removeProject = [&log](const std::string& path) { log.push_back("remove " + path); };
  int catalogueLoads = 0;
  inputs.loadProjectCatalog = [&catalogueLoads] {
    ++catalogueLoads;
    return base::makeReadyFuture(Items{item("shop", 1, "Team", ProjectListItemState::cloudOnly),
                                       item("shop2", 1, "Team", ProjectListItemState::cloudOnly)});
  };
  inputs.downloadProject = [&log](const ProjectListItem& item) { log.push_back("download " + item.name); };
  const auto disk = [&log] { log.push_back("disk"); };
  struct Case {
    std::string action;
    bool handled;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"open-from-disk", true, {"disk"}},
      {"open-from-disk:/x", false, {}},
      {"open-from-diskette", false, {}},
      {"open-project:/p/a b", true, {"open /p/a b"}},
      {"remove-project:/p/a", true, {"remove /p/a"}},
      {"download-project:c-shop2", true, {"download shop2"}},
      {"download-project:c-missing", true, {}},
      {"navigate:/home", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    log.clear();
    EXPECT_EQ(handleProjectsAction(c.action, inputs, disk), c.handled);
    loop.runUntilIdle();
    EXPECT_EQ(log, c.log);
  }
  EXPECT_EQ(catalogueLoads, 2) << "each download by id loads the catalogue afresh";
  inputs.downloadProject = nullptr;
  EXPECT_TRUE(handleProjectsAction("download-project:c-shop", inputs, disk));
  loop.runUntilIdle();
  EXPECT_EQ(catalogueLoads, 2) << "without a download nothing is loaded";
}

class ProjectsPageTest : public ::testing::Test {
 protected:
  void show(bool catalogue, const std::string& locale = "en", quillon::Size size = {1200, 900},
            bool brokenDocument = false) {
    ProjectsScreenInputs inputs;
    if (brokenDocument)
      inputs.loadMarkup = [](const std::string&) {
        return base::makeReadyFuture(std::optional<std::string>());
      };
    inputs.recentProjects = [this] { return recents; };
    inputs.openProject = [this](const std::string& path) { log.push_back("open " + path); };
    inputs.removeProject = [this](const std::string& path) {
      log.push_back("remove " + path);
      std::erase_if(recents, [&path](const editor::RecentProjectInfo& each) { return each.path == path; });
    };
    inputs.openFromDisk = [this](ShownContext asker) {
      log.push_back("disk");
      asked = std::move(asker);
    };
    if (catalogue) {
      inputs.loadProjectCatalog = [this] {
        ++loads;
        return pending.future();
      };
      inputs.downloadProject = [this](const ProjectListItem& item) {
        log.push_back("download " + item.name);
      };
    }
    inputs.workspaces = &workspaces;
    host.reset();
    host = std::make_unique<ScreenHost>(size);
    quillon::ViewRef screen = projectsScreen(inputs);
    // The sort menu opens on the navigator's overlay.
    host->show(std::make_shared<quillon::Navigator>([screen](const quillon::RouteSettings&) {
                 return std::make_unique<quillon::MaterialPageRoute>(
                     [screen](quillon::BuildContext&) { return screen; });
               }),
               locale);
  }
  void answer(Items items) {
    pending.setValue(std::move(items));
    pending = {};
    host->settle();
  }

  std::vector<editor::RecentProjectInfo> recents = {{"/p/one", "One", std::nullopt},
                                                    {"/p/two", "Two", std::nullopt}};
  fakes::FakeWorkspaces workspaces;
  int loads = 0;
  std::vector<std::string> log;
  ShownContext asked;
  std::unique_ptr<ScreenHost> host;
  // Ends before the host's loop does, so the screen's load still waiting on it is freed with the loop.
  base::Promise<Items> pending;
};

TEST_F(ProjectsPageTest, OpenFromDiskHandsOnAPlaceThatAnswersNullOnceTheScreenWent) {
  show(false);
  host->tap("Open");
  ASSERT_EQ(log, std::vector<std::string>{"disk"});
  ASSERT_TRUE(asked);
  quillon::Element* shown = asked();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->mounted());
  host->show(quillon::SizedBox::shrink());
  EXPECT_EQ(asked(), nullptr);
}

TEST_F(ProjectsPageTest, RecentsModeListsOpensAndRemoves) {
  show(false);
  EXPECT_TRUE(host->shows("2 projects"));
  host->tap("One");
  tapKey(*host, "projectsRemove-/p/two");
  EXPECT_EQ(log, (std::vector<std::string>{"open /p/one", "remove /p/two"}));
  EXPECT_TRUE(host->shows("1 project")) << "the count takes its plural form";
  EXPECT_FALSE(host->shows("Two"));
}

TEST_F(ProjectsPageTest, CatalogueModeStartsLoadingThenGroupsByWorkspace) {
  show(true);
  EXPECT_EQ(loads, 1) << "the native page alone loads at once";
  EXPECT_TRUE(host->keyed("projectsLoading"));
  EXPECT_TRUE(host->shows("0 projects"));
  answer({item("Local one", 3), item("Cloud one", 4, "Team", ProjectListItemState::cloudOnly)});
  EXPECT_TRUE(host->shows("Workspace")) << "no current workspace";
  EXPECT_TRUE(host->shows("On this device"));
  EXPECT_TRUE(host->shows("2 projects"));
  host->tap("Download");
  EXPECT_EQ(log, (std::vector<std::string>{"download Cloud one"}));
  EXPECT_EQ(loads, 2) << "a download reloads at once";
  answer({item("Local one", 3)});
  EXPECT_FALSE(host->shows("Workspace")) << "only local items: no header";
  EXPECT_FALSE(host->shows("On this device"));

  workspaces.list = {{"w1", "Acme", "A", "acme", std::nullopt}};
  workspaces.notifyListeners();
  host->settle();
  EXPECT_EQ(loads, 3) << "a workspace change reloads";
  answer({item("Cloud one", 4, "Acme", ProjectListItemState::cloudOnly)});
  EXPECT_TRUE(host->shows("Acme"));
}

TEST_F(ProjectsPageTest, WithoutItsDocumentTheCatalogueWaitsForAWorkspaceChange) {
  show(true, "en", {1200, 900}, true);
  EXPECT_EQ(loads, 0) << "the document would have bound its own catalogue";
  EXPECT_TRUE(host->keyed("projectsEmpty"));
  EXPECT_EQ(host->lines.size(), 1u) << "one line tells why the document is not shown";
  workspaces.notifyListeners();
  host->settle();
  EXPECT_EQ(loads, 1);
  answer({item("Shop", 1)});
  EXPECT_TRUE(host->shows("Shop"));
}

TEST_F(ProjectsPageTest, TheQueryNarrowsButNotTheCountAndKindPillsChangeNothing) {
  show(true);
  answer({item("Analytics dashboard", 1), item("Shop", 2)});
  tapKey(*host, "projectsSearch");
  host->host.typeText("DASH");
  host->settle();
  EXPECT_TRUE(host->shows("Analytics dashboard"));
  EXPECT_FALSE(host->shows("Shop"));
  EXPECT_TRUE(host->shows("2 projects"));
  host->host.typeText("X");
  host->settle();
  EXPECT_TRUE(host->shows("No project matches your search"));
  EXPECT_FALSE(host->shows("No projects yet"));
  host->host.pressKey(quillon::keys::backspace);
  host->settle();
  host->tap("UI");
  host->tap("UI");
  EXPECT_TRUE(host->shows("Analytics dashboard"));
  EXPECT_FALSE(host->shows("Shop"));
}

TEST_F(ProjectsPageTest, TheNewProjectDialogIsAMockUpClearedAtEachOpening) {
  show(false);
  host->tap("New project");
  EXPECT_TRUE(host->shows("Name your project and choose the type. Details later."));
  tapKey(*host, "projectsNewName");
  host->host.typeText("Dash");
  tapKey(*host, "projectsNewKind-carousel");
  EXPECT_TRUE(host->shows("Project type")) << "a tap on the card stays on it";
  tapKey(*host, "projectsNewCreate");
  EXPECT_FALSE(host->shows("Project type"));
  host->tap("New project");
  EXPECT_FALSE(host->shows("Dash"));
  tapKey(*host, "projectsNewCancel");
  EXPECT_FALSE(host->shows("Project type"));
  EXPECT_TRUE(log.empty()) << "nothing was created";
}

TEST_F(ProjectsPageTest, SortMenuAndRussianTexts) {
  show(false, "ru");
  EXPECT_TRUE(host->shows("Проекты"));
  EXPECT_TRUE(host->shows("2 проекта"));
  EXPECT_TRUE(host->shows("По дате"));
  tapKey(*host, "projectsSort");
  EXPECT_TRUE(host->keyed("projectsSort-By usage")) << "the menu lists every order";
  tapKey(*host, "projectsSort-By name");
  EXPECT_FALSE(host->keyed("projectsSort-By usage")) << "a choice closes the menu";
  EXPECT_TRUE(host->text("По имени")->style.fontWeight == quillon::FontWeight::bold());
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(host->host.frame(), "pictures/projects_native_dark_ru.png"));
}

TEST_F(ProjectsPageTest, TheGridTakesColumnsByWidthWithSixteenUnitsBetweenCards) {
  struct Case {
    double content;
    int columns;
  };
  // The page's padding takes 32 units each side of the content.
  for (const Case& c : {Case{1100, 3}, Case{1101, 4}, Case{800, 2}, Case{801, 3}, Case{560, 1}, Case{561, 2}}) {
    SCOPED_TRACE(c.content);
    recents = {{"/p/one", "One", std::nullopt}, {"/p/two", "Two", std::nullopt}};
    show(false, "en", {c.content + 64, 900});
    const double expected = (c.content - (c.columns - 1) * 16) / c.columns;
    EXPECT_NEAR(host->keyedSize("projectsItem-/p/one").width, expected, 0.01);
  }
}

TEST_F(ProjectsPageTest, RecentCardsSayWhenTheyWereUpdatedElseTheirPathAndForgetWithATooltip) {
  recents = {{"/p/one", "One", std::chrono::sys_days(std::chrono::year(2025) / 3 / 5) + std::chrono::hours(12)},
             {"/p/two", "Two", std::nullopt}};
  show(false);
  EXPECT_TRUE(host->shows("Updated 5.3.2025"));
  EXPECT_TRUE(host->shows("/p/two")) << "without a time, the folder";
  bool tipped = false;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    if (const auto* tip = dynamic_cast<const quillon::Tooltip*>(&element.view()))
      tipped = tipped || tip->message == "Remove from recent";
    element.visitChildren(walk);
  };
  walk(*host->host.binding().rootElement(host->host.viewId()));
  EXPECT_TRUE(tipped);
  tapKey(*host, "projectsRemove-/p/two");
  host->tap("One");
  EXPECT_EQ(log, (std::vector<std::string>{"remove /p/two", "open /p/one"}));
}

TEST_F(ProjectsPageTest, CatalogueCardsAndRowsShowTheirStateAndOnlyLocalOnesOpen) {
  for (const ProjectViewMode mode : {ProjectViewMode::grid, ProjectViewMode::list}) {
    SCOPED_TRACE(mode == ProjectViewMode::grid ? "grid" : "list");
    log.clear();
    show(true);
    if (mode == ProjectViewMode::list) tapKey(*host, "projectsMode-list");
    ProjectListItem bare = item("Bare", std::nullopt, "Team", ProjectListItemState::cloudOnly);
    ProjectListItem onDisk = item("Disk", 2, "Team", ProjectListItemState::downloaded);
    answer({bare, onDisk, item("Here", std::nullopt)});
    for (const char* shown : {"In cloud", "On disk", "Local", "Updated 3.1.1970", "/p/Here"})
      EXPECT_TRUE(host->shows(shown)) << shown;
    EXPECT_TRUE(host->keyed("projectsDownload-c-Bare"));
    EXPECT_FALSE(host->keyed("projectsDownload-c-Disk"));
    tapKey(*host, "projectsItem-c-Bare");
    tapKey(*host, "projectsItem-c-Disk");
    EXPECT_EQ(log, (std::vector<std::string>{"open /p/Disk"})) << "a cloud-only project does not open";
    tapKey(*host, "projectsDownload-c-Bare");
    EXPECT_EQ(log.back(), "download Bare");
  }
}

TEST(ProjectsCollections, CoversFollowTheFirstOfIdPathAndNameAndDatesAreUtc) {
  ProjectListItem withId;
  withId.id = "c-1";
  withId.path = "/p/a";
  withId.name = "A";
  ProjectListItem withPath = withId;
  withPath.id.reset();
  ProjectListItem named = withPath;
  named.path.reset();
  EXPECT_EQ(catalogueCover(withId), recentProjectCover("c-1"));
  EXPECT_EQ(catalogueCover(withPath), recentProjectCover("/p/a"));
  EXPECT_EQ(catalogueCover(named), recentProjectCover("A"));
  // 5 March 2025 at 23:30 UTC is that day, not the next one further east.
  const auto late = std::chrono::sys_days(std::chrono::year(2025) / 3 / 5) + std::chrono::hours(23) +
                    std::chrono::minutes(30);
  EXPECT_EQ(projectDateText(late), "5.3.2025");
  EXPECT_EQ(projectUpdatedLine(std::nullopt, "", *editor_ui::lookupEditorLocalizationsByName("en")), "")
      << "neither time nor path: an empty line";
  EXPECT_EQ(projectUpdatedLine(late, "/p", *editor_ui::lookupEditorLocalizationsByName("ru")),
            "Обновлён 5.3.2025");
}

TEST_F(ProjectsPageTest, TheAllPillClearsTheKindAndTheChosenPillIsRaised) {
  show(false);
  auto raised = [this](const std::string& label) {
    return host->text(label)->style.color ==
           quillon::Color(project::TovikEditorTheme::dark().colors.textPrimary);
  };
  EXPECT_TRUE(raised("All"));
  host->tap("UI");
  EXPECT_TRUE(raised("UI"));
  EXPECT_FALSE(raised("All"));
  host->tap("UI");
  EXPECT_TRUE(raised("All")) << "a second tap clears the kind";
  host->tap("Carousel");
  host->tap("All");
  EXPECT_TRUE(raised("All"));
  EXPECT_FALSE(raised("Carousel"));
}

TEST_F(ProjectsPageTest, TheReviewedPicture) {
  show(true);
  answer({item("Analytics dashboard", 1, "Acme"), item("Landing", 2, "Acme", ProjectListItemState::cloudOnly),
          item("Local notes", 3)});
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(host->host.frame(), "pictures/projects_native_dark_en.png"));
}

// Whether a keyed view of the document is laid out, as the end-to-end scripts ask.
bool documentShowsKey(ScreenHost& host, const std::string& key) {
  const std::string report = editor::keyedViewsOf(*host.host.binding().rootElement(host.host.viewId()));
  return report.find("\"key\":\"" + key + "\"") != std::string::npos;
}

// The document over the catalogue element, a local, a downloaded and a cloud-only project of the
// current workspace, as the studio shows it.
TEST(ProjectsDocument, TheReviewedPicture) {
  ScreenHost host({1200, 900});
  // After the host: the texts load on its loop.
  render::testing::DocumentAmbient ambient;
  fakes::FakeWorkspaces workspaces;
  workspaces.list = {{"w1", "Acme", "A", "acme", std::nullopt}};
  workspaces.selected = "w1";
  platform::Transfers transfers;
  ProjectListItem downloaded = item("Analytics dashboard", 1, "Acme", ProjectListItemState::downloaded);
  downloaded.orgId = "w1";
  ProjectListItem cloud = item("Landing", 2, "Acme", ProjectListItemState::cloudOnly);
  cloud.orgId = "w1";
  const Items catalogue = {downloaded, cloud, item("Local notes", 3)};
  const render::testing::ScopedBuilders builders(
      {std::make_shared<ProductDataBuilder>(projectCatalogDataDefinition(
          {[catalogue] { return base::makeReadyFuture(platform::ProjectCatalog{catalogue}); }, workspaces, {},
           transfers}))});
  ProjectsScreenInputs inputs;
  inputs.recentProjects = [] { return std::vector<editor::RecentProjectInfo>{}; };
  inputs.workspaces = &workspaces;
  inputs.loadMarkup = [](const std::string& name) {
    return base::makeReadyFuture(screen_fixture::sealedDocument(name));
  };
  host.show(projectsScreen(inputs));
  host.settleAnimations();
  ASSERT_EQ(host.surfaces().at(0)->shownKind(), "markup");
  EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
  EXPECT_TRUE(host.shows("Landing"));
  for (const char* badge : {"projectBadge-downloaded-c-Analytics dashboard", "projectBadge-cloudOnly-c-Landing",
                            "projectBadge-localOnly-/p/Local notes"})
    EXPECT_TRUE(documentShowsKey(host, badge)) << badge;
  for (const char* shown : {"On disk", "In cloud", "Local", "Updated 4.1.1970"})
    EXPECT_TRUE(host.shows(shown)) << shown;
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(host.host.frame(), "pictures/projects_document_dark_en.png"));
  // A search that matches none of the three says so, not that there are no projects.
  const base::Json fields = base::parseJson(editor::keyedViewsOf(*host.host.binding().rootElement(host.host.viewId())));
  for (const base::Json& row : fields)
    if (row["key"] == "projectsSearch")
      host.host.tap({row["x"].get<double>() + row["w"].get<double>() / 2, row["y"].get<double>() + row["h"].get<double>() / 2});
  host.settleAnimations();
  host.host.typeText("zzz");
  host.settleAnimations();
  EXPECT_TRUE(host.shows("No project matches your search"));
  EXPECT_FALSE(host.shows("No projects yet"));
}

TEST(ProjectsDocument, ACloudProjectsDownloadShowsItsBarInPlaceOfTheButtonUntilItFails) {
  ScreenHost host({1200, 900});
  render::testing::DocumentAmbient ambient;
  fakes::FakeWorkspaces workspaces;
  platform::Transfers transfers;
  const Items catalogue = {item("Landing", 2, "Acme", ProjectListItemState::cloudOnly)};
  const render::testing::ScopedBuilders builders(
      {std::make_shared<ProductDataBuilder>(projectCatalogDataDefinition(
          {[catalogue] { return base::makeReadyFuture(platform::ProjectCatalog{catalogue}); }, workspaces, {},
           transfers}))});
  ProjectsScreenInputs inputs;
  inputs.workspaces = &workspaces;
  inputs.loadMarkup = [](const std::string& name) {
    return base::makeReadyFuture(screen_fixture::sealedDocument(name));
  };
  host.show(projectsScreen(inputs));
  host.settleAnimations();
  ASSERT_EQ(host.surfaces().at(0)->shownKind(), "markup");
  EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
  EXPECT_TRUE(documentShowsKey(host, "projectDownload-c-Landing"));
  EXPECT_FALSE(documentShowsKey(host, "projectDownloading-c-Landing"));
  transfers.start("c-Landing");
  transfers.update("c-Landing", 30, 100);
  host.settleAnimations();
  EXPECT_TRUE(documentShowsKey(host, "projectDownloading-c-Landing"));
  EXPECT_FALSE(documentShowsKey(host, "projectDownload-c-Landing"));
  transfers.failed("c-Landing", "the connection was cut");
  host.settleAnimations();
  EXPECT_TRUE(documentShowsKey(host, "projectDownload-c-Landing")) << "a failed download may be tried again";
  EXPECT_FALSE(documentShowsKey(host, "projectDownloading-c-Landing"));
  EXPECT_TRUE(documentShowsKey(host, "projectDownloadError-c-Landing"));
  EXPECT_TRUE(host.shows("Download failed: the connection was cut"));
  transfers.start("c-Landing");
  host.settleAnimations();
  EXPECT_FALSE(documentShowsKey(host, "projectDownloadError-c-Landing")) << "a new try clears the failure";
}

// Signed in with a cloud that did not answer: the local projects are listed under a line saying so.
TEST(ProjectsDocument, ACloudThatCouldNotBeReachedIsSaidAndTheLocalProjectsStay) {
  for (const bool unreachable : {true, false}) {
    ScreenHost host({1200, 900});
    render::testing::DocumentAmbient ambient;
    fakes::FakeWorkspaces workspaces;
    platform::Transfers transfers;
    const Items catalogue = {item("Local notes", 3)};
    const render::testing::ScopedBuilders builders(
        {std::make_shared<ProductDataBuilder>(projectCatalogDataDefinition(
            {[catalogue, unreachable] {
               return base::makeReadyFuture(platform::ProjectCatalog{catalogue, unreachable});
             },
             workspaces, {}, transfers}))});
    ProjectsScreenInputs inputs;
    inputs.workspaces = &workspaces;
    inputs.loadMarkup = [](const std::string& name) {
      return base::makeReadyFuture(screen_fixture::sealedDocument(name));
    };
    host.show(projectsScreen(inputs));
    host.settleAnimations();
    ASSERT_EQ(host.surfaces().at(0)->shownKind(), "markup");
    EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
    EXPECT_TRUE(host.shows("Local notes")) << unreachable;
    EXPECT_EQ(documentShowsKey(host, "projectsCloudUnreachable"), unreachable);
    EXPECT_EQ(host.shows("The cloud could not be reached — showing the projects on this computer."), unreachable);
  }
}

}  // namespace projects_screen_test
}  // namespace tovik::product_ui
