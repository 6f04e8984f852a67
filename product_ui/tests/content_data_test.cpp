/*
 * Checks the data that product screens read: publications, the project catalogue, the home page,
 * templates and brand kits. Most cases fill fakes or hold a promise, start a session from a data
 * definition, settle the event loop and then read a vector of values by position. Sessions count
 * their change notifications, which tells a reload from a mere change of values. Promises are
 * answered by hand, so the state before an answer, late answers and failures can be looked at one
 * at a time. The remaining tests call the plain helpers for days, greetings, project names and kit
 * summaries directly.
 */
#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "editor/core/keymap/keymap_controller.h"
#include "editor/core/project/home_session_entry.h"
#include "platform/client/account_model/project_list_item.h"
#include "platform/client/account_model/saved_files.h"
#include "platform/client/account_model/transfers.h"
#include "product_ui/data/home_session_project.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/auth_state_notifier.h"
#include "product_ui/shell/home_conversation_controller.h"
#include "product_ui/tests/product_fakes.h"
#include "project/brandkit/brand_kit.h"
#include "project/templates/project_template.h"
#include "render/components/storage/tovik_session_storage.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;
using platform::Publication;
using platform::PublicationApp;
using platform::PublicationState;
using Clock = std::chrono::system_clock;

// The value has to be a map, as the result of asMap is used without a check.
TovikValue valueAt(const TovikValue& map, const char* key) { return map.asMap()->get(key); }
// Returns a reference into the list's own storage. A list taken from a temporary, such as
// run.values()[0], can be read within the same expression but should not be kept by reference
// beyond it.
const std::vector<TovikValue>& rowsOf(const TovikValue& list) { return list.asList()->items; }
// Fixes the type at 64 bits, so that a plain literal is compared as an integer value and not as a
// bool or a double.
TovikValue integer(std::int64_t value) { return TovikValue(value); }

// One element's session outside a document: started, then read after the loop settles.
struct SessionRun {
  std::shared_ptr<ProductDataSession> session;
  // Counts calls to the callback given to start. Tests compare it before and after an event to see
  // whether the session announced a change.
  int changes = 0;
  // The callback holds this, so a run must stay where it was built for as long as its session can
  // notify.
  explicit SessionRun(const ProductDataDefinition& definition) : session(definition.session()) {
    session->start([this] { ++changes; });
  }
  // Reads with no input texts and no second input. A test that needs a text, such as the template
  // category, calls session->values itself.
  std::vector<TovikValue> values() const { return session->values(ProductDataInputs{{}, nullptr}); }
};

class ContentDataTest : public ::testing::Test {
 protected:
  // Declared first, so the loop exists before the other members are built and is destroyed after
  // them.
  base::EventLoop loop;
  std::vector<editor::RecentProjectInfo> recents;
  // The recent projects are fetched through this at call time, so a test can fill recents after
  // the fixture is built.
  AiShellController shell{std::make_shared<editor::KeymapController>(), nullptr, [this] { return recents; },
                          std::make_shared<render::TovikSessionStorage>(), [] { return false; }};
  testing_fakes::FakeAuth auth;
  // Built from auth, which therefore has to be declared above it.
  AuthStateNotifier states{auth};
  testing_fakes::FakeWorkspaces workspaces;
  testing_fakes::FakePublications publications;
  platform::Transfers transfers;
  platform::SavedFiles saved;
  platform::StorageAccess access;
  HomeConversationController conversation;
  quillon::ChangeNotifier sessionStore;
  std::vector<editor::HomeSessionEntry> sessions;

  PublicationsSources publicationSources() { return {publications, auth, states, transfers, saved}; }

  // One id serves as project id, slug and name, which lets a test recognise a row by a single
  // word.
  static Publication publication(const char* id, PublicationState state, bool site, bool apps) {
    Publication p;
    p.projectId = id;
    p.projectSlug = id;
    p.name = id;
    p.state = state;
    p.hasWebsite = site;
    p.hasApps = apps;
    return p;
  }
};

TEST_F(ContentDataTest, PublicationFiltersAndCountsFollowStateAndKind) {
  // The three cover the states and kinds with overlap: "live" has a site, "going" has apps, and
  // "gone" has both. The one being unpublished still counts as published.
  publications.list = {publication("live", PublicationState::published, true, false),
                       publication("going", PublicationState::unpublishing, false, true),
                       publication("gone", PublicationState::unpublished, true, true)};
  // The state counts look at the kind filter alone, and the kind counts at the state filter alone.
  // With "unpublished" and "site", the total is 2 because "live" and "gone" have sites, while
  // sites and apps are both 1 because "gone" is the one unpublished entry. Unknown words, as in
  // the last case, filter nothing.
  struct Case {
    const char* filter;
    const char* kind;
    std::vector<std::string> items;
    std::int64_t total, published, unpublished, sites, apps;
  } cases[] = {
      {"published", "", {"live", "going"}, 3, 2, 1, 1, 1},
      {"unpublished", "site", {"gone"}, 2, 1, 1, 1, 1},
      {"", "app", {"going", "gone"}, 2, 1, 1, 2, 2},
      {"anything", "else", {"live", "going", "gone"}, 3, 2, 1, 2, 2},
  };
  for (const Case& c : cases) {
    const std::vector<TovikValue> v = publicationsValues(publicationSources(), c.filter, c.kind);
    std::vector<std::string> ids;
    for (const TovikValue& row : rowsOf(v[0])) ids.push_back(valueAt(row, "projectId").asText());
    EXPECT_EQ(ids, c.items) << c.filter << "/" << c.kind;
    // Position 1 holds the number of rows left after both filters, unlike the total at position 2,
    // which ignores the state filter.
    EXPECT_EQ(v[1], integer(static_cast<std::int64_t>(c.items.size())));
    EXPECT_EQ((std::vector<TovikValue>{v[2], v[3], v[4], v[5], v[6]}),
              (std::vector<TovikValue>{integer(c.total), integer(c.published), integer(c.unpublished),
                                       integer(c.sites), integer(c.apps)}))
        << c.filter << "/" << c.kind;
  }
}

TEST_F(ContentDataTest, PublicationRowsJoinAppsWithTheirDownloadAndSavedFile) {
  Publication shop = publication("p1", PublicationState::published, true, true);
  shop.url = "https://shop.example";
  shop.hasActiveContent = true;
  shop.apps = {{"p1", "shop", "android", true, 7, std::nullopt},
               {"p1", "shop", "ios", false, std::nullopt, std::nullopt}};
  // Has active content but no site, apps or address, so it is the row that must read as content
  // only and have no open action.
  Publication bare = publication("p2", PublicationState::unpublished, false, false);
  bare.hasActiveContent = true;
  bare.unpublishedReason = platform::UnpublishedReason::billing;
  publications.list = {shop, bare};
  transfers.start("publication:p1:android");
  // More bytes than the total: 3000 of 2000 would be 1.5, and the row must hold it at 1.0.
  transfers.update("publication:p1:android", 3000, 2000);
  transfers.start("publication:p1:ios");
  transfers.update("publication:p1:ios", 10, 0);
  // Saved files use a key of their own, without the "publication:" prefix and with a revision at
  // the end. Nothing is recorded for android, so that build must read as not saved.
  saved.record("p1:ios:rev?", "/home/me/shop.ipa");

  const std::vector<TovikValue> v = publicationsValues(publicationSources(), "", "");
  const TovikValue& row = rowsOf(v[0])[0];
  EXPECT_EQ(valueAt(row, "hasSite"), TovikValue(true));
  EXPECT_EQ(valueAt(row, "contentOnly"), TovikValue(false)) << "an address wins over content only";
  EXPECT_EQ(valueAt(row, "appsInactive"), TovikValue(true));
  // Both builds count, whatever their flags say.
  EXPECT_EQ(valueAt(row, "buildCount"), integer(2));
  EXPECT_EQ(valueAt(row, "openAction"), TovikValue("open-url:https://shop.example"));
  EXPECT_EQ(valueAt(row, "canUnpublish"), TovikValue(true));
  const TovikValue& android = rowsOf(valueAt(row, "apps"))[0];
  const TovikValue& ios = rowsOf(valueAt(row, "apps"))[1];
  EXPECT_EQ(valueAt(android, "downloadPhase"), TovikValue("running"));
  EXPECT_EQ(valueAt(android, "downloadFraction"), TovikValue(1.0));
  EXPECT_EQ(valueAt(android, "saved"), TovikValue(false));
  EXPECT_EQ(valueAt(android, "downloadAction"), TovikValue("download-artifact:p1:android"));
  EXPECT_EQ(valueAt(ios, "downloadFraction"), TovikValue(nullptr)) << "a total of 0 gives no fraction";
  EXPECT_EQ(valueAt(ios, "saved"), TovikValue(true)) << "a missing revision is looked up as ?";
  EXPECT_EQ(valueAt(ios, "revealAction"), TovikValue("reveal-artifact:p1:ios"));

  const TovikValue& other = rowsOf(v[0])[1];
  EXPECT_EQ(valueAt(other, "hasSite"), TovikValue(false));
  EXPECT_EQ(valueAt(other, "contentOnly"), TovikValue(true));
  EXPECT_EQ(valueAt(other, "openAction"), TovikValue(""));
  EXPECT_EQ(valueAt(other, "hasApps"), TovikValue(false));
  // Without apps there is nothing to be inactive, so the flag stays false even though the
  // publication is unpublished.
  EXPECT_EQ(valueAt(other, "appsInactive"), TovikValue(false));
  EXPECT_EQ(valueAt(other, "unpublishedReason"), TovikValue("billing"));
  EXPECT_TRUE(rowsOf(valueAt(other, "apps")).empty());

  publications.clear();
  const std::vector<TovikValue> after = publicationsValues(publicationSources(), "", "");
  EXPECT_TRUE(rowsOf(after[0]).empty());
  EXPECT_EQ(after[2], integer(0));
  EXPECT_EQ(after[9], TovikValue(false)) << "signed out";
}

TEST_F(ContentDataTest, CatalogRowsCarryActionsByWhereTheProjectIsAndTheLastLoadWins) {
  // Each call of the loader adds a promise here, so the test can see how many loads were started
  // and answer them in any order. They are reached by index because a later load may move the
  // vector's contents.
  std::vector<base::Promise<platform::ProjectCatalog>> loads;
  quillon::ChangeNotifier reload;
  ProjectCatalogSources sources{[&loads] {
                                  loads.emplace_back();
                                  return loads.back().future();
                                },
                                workspaces,
                                {&reload},
                                transfers};
  workspaces.list = {{"w1", "Team", "T", "team", std::nullopt}, {"w2", "Other", "O", "other", std::nullopt}};
  workspaces.selected = "w1";
  SessionRun run(projectCatalogDataDefinition(sources));
  // Starting the session is enough to begin the first load; no read of the values is needed.
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(run.values()[2], TovikValue(true));
  EXPECT_EQ(run.session->slot(), render::TovikAsyncState::loading);

  // The reload starts a second load while the first is still open, which sets up two answers in
  // flight.
  reload.notifyListeners();
  ASSERT_EQ(loads.size(), 2u);
  // Three kinds of project: a path without an id, an id without a path, and both. The actions
  // expected below follow from which of these a row has.
  platform::ProjectListItem local{"Local", platform::ProjectListItemState::localOnly};
  local.path = "/p/local";
  platform::ProjectListItem cloud{"Cloud", platform::ProjectListItemState::cloudOnly};
  cloud.id = "c1";
  cloud.orgId = "w1";
  platform::ProjectListItem both{"Both", platform::ProjectListItemState::downloaded};
  both.id = "c2";
  both.path = "/p/both";
  both.orgId = "w2";
  both.modifiedAt = platform::WallTime(std::chrono::milliseconds(1'700'000'000'123));
  loads[1].setValue({{local, cloud, both}, false});
  loop.runUntilIdle();
  // The first load answers last, with no rows and the cloud marked as failed. If it were taken,
  // the count would fall from 3 to 0 and the failure flag at position 3 would turn true.
  loads[0].setValue({{}, true});
  loop.runUntilIdle();
  std::vector<TovikValue> v = run.values();
  ASSERT_EQ(v[1], integer(3)) << "the older load's answer is dropped";
  EXPECT_EQ(v[2], TovikValue(false));
  EXPECT_EQ(v[3], TovikValue(false)) << "the cloud answered the load that won";

  const auto& rows = rowsOf(v[0]);
  // The values in perRow stand in the order local, cloud, both. Open and remove are built from the
  // path, so the cloud row has neither. Download is built from the id and offered just where no
  // local copy exists. A missing modification time becomes 0, and a known one is given in
  // milliseconds since the epoch.
  struct Case {
    const char* key;
    std::vector<TovikValue> perRow;
  } cases[] = {
      {"id", {"", "c1", "c2"}},
      {"isCloud", {false, true, true}},
      {"isLocal", {true, false, true}},
      {"openAction", {"open-project:/p/local", "", "open-project:/p/both"}},
      {"removeAction", {"remove-project:/p/local", "", "remove-project:/p/both"}},
      {"downloadAction", {"", "download-project:c1", ""}},
      {"isCurrentWorkspace", {false, true, false}},
      {"downloadPhase", {"", "", ""}},
      {"downloadFraction", {nullptr, nullptr, nullptr}},
      {"modifiedAt", {integer(0), integer(0), integer(1'700'000'000'123)}},
  };
  for (const Case& c : cases)
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(valueAt(rows[i], c.key), c.perRow[i]) << c.key << " " << i;

  transfers.start("c1");
  // A catalogue transfer is keyed by the bare project id. 150 of 100 is held at 1.0, and the rows
  // pick it up on the next read without another load.
  transfers.update("c1", 150, 100);
  EXPECT_EQ(valueAt(rowsOf(run.values()[0])[1], "downloadFraction"), TovikValue(1.0));
  EXPECT_EQ(valueAt(rowsOf(run.values()[0])[1], "downloadPhase"), TovikValue("running"));
  EXPECT_EQ(valueAt(rowsOf(run.values()[0])[1], "downloadError"), TovikValue(""));
  // A failed transfer keeps its entry, so the row can show the phase together with the message.
  transfers.failed("c1", "No space left on device");
  EXPECT_EQ(valueAt(rowsOf(run.values()[0])[1], "downloadPhase"), TovikValue("failed"));
  EXPECT_EQ(valueAt(rowsOf(run.values()[0])[1], "downloadError"), TovikValue("No space left on device"));

  // Taken after the loads and transfers above, so the next check counts the workspace change by
  // itself.
  const int before = run.changes;
  workspaces.selected = "w2";
  workspaces.notifyListeners();
  EXPECT_EQ(run.changes, before + 1);
  EXPECT_EQ(loads.size(), 2u) << "another workspace does not reload";
  // The project in "w2" becomes current from the rows already loaded, as the comparison with the
  // selected workspace is made when values are read.
  EXPECT_EQ(valueAt(rowsOf(run.values()[0])[2], "isCurrentWorkspace"), TovikValue(true));

  // The local folders stay when the cloud fails, and the catalogue says it could not be reached.
  reload.notifyListeners();
  ASSERT_EQ(loads.size(), 3u);
  loads[2].setValue({{local}, true});
  loop.runUntilIdle();
  // The answer replaces the earlier rows and is not merged with them, so the count goes from 3 to
  // 1.
  EXPECT_EQ(run.values()[1], integer(1));
  EXPECT_EQ(run.values()[3], TovikValue(true));
}

TEST_F(ContentDataTest, CatalogWithoutALoaderStaysEmptyAndReady) {
  quillon::ChangeNotifier reload;
  // With no loader there is nothing to wait for: the session is ready at once, and a reload signal
  // must neither call the null function nor announce a change.
  SessionRun run(projectCatalogDataDefinition({nullptr, workspaces, {&reload}, transfers}));
  reload.notifyListeners();
  loop.runUntilIdle();
  EXPECT_EQ(run.values()[1], integer(0));
  EXPECT_EQ(run.values()[2], TovikValue(false));
  EXPECT_EQ(run.session->slot(), render::TovikAsyncState::ready);
  EXPECT_EQ(run.changes, 0);
}

// std::tm counts years from 1900 and months from 0, hence the two subtractions. An isdst of -1
// leaves it to mktime to decide whether summer time applies on that date.
std::tm localTime(int year, int month, int day, int hour, int minute) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_isdst = -1;
  return parts;
}
// Goes through the machine's own time zone, so the expected days hold wherever the test runs. The
// parts are a local copy because mktime writes normalised fields back into its argument.
Clock::time_point local(int year, int month, int day, int hour, int minute) {
  std::tm parts = localTime(year, month, day, hour, minute);
  return Clock::from_time_t(std::mktime(&parts));
}

TEST(HomeDaysTest, DaysAgoCountsCalendarDaysAndGreetingsFollowTheHour) {
  // One minute past midnight, so that counting calendar days and counting spans of 24 hours give
  // different answers: 23:59 the evening before is two minutes away and still one day ago.
  const Clock::time_point now = local(2026, 3, 10, 0, 1);
  struct Case {
    const char* what;
    std::optional<Clock::time_point> then;
    std::optional<std::int64_t> days;
  } cases[] = {{"a minute after midnight, 23:59 yesterday", local(2026, 3, 9, 23, 59), 1},
               {"earlier today", local(2026, 3, 10, 0, 0), 0},
               {"a time to come", local(2026, 3, 12, 9, 0), 0},
               {"across a month", local(2026, 2, 27, 12, 0), 11},
               {"unknown", std::nullopt, std::nullopt},
               {"the epoch", Clock::time_point{}, std::nullopt}};
  // Across the month, 27 February to 10 March 2026 is 1 day to the end of February plus 10, so 11.
  // A future time gives 0 and not a negative number, while the epoch counts as unknown, like an
  // absent time.
  for (const Case& c : cases) EXPECT_EQ(homeDaysAgo(c.then, now), c.days) << c.what;
  // These four hours sit on both sides of the two boundaries: the afternoon runs from 12 up to and
  // including 17.
  EXPECT_STREQ(homeGreeting(11), "morning");
  EXPECT_STREQ(homeGreeting(12), "afternoon");
  EXPECT_STREQ(homeGreeting(17), "afternoon");
  EXPECT_STREQ(homeGreeting(18), "evening");
}

TEST_F(ContentDataTest, HomePublishesNameConversationAccessAndWorkspacesOnceLoaded) {
  // Left unanswered at first, so the home values can be read before the catalogue is known.
  base::Promise<std::vector<platform::ProjectListItem>> catalog;
  int catalogCalls = 0;
  std::string user = "  ";
  // The recent project has no time, which is why its daysAgo is null and not 0.
  recents = {{"/p/a", "A", std::nullopt}};
  editor::HomeSessionEntry entry;
  entry.id = "h_1";
  entry.prompt = "a shop";
  entry.projectPath = "/p/shop";
  sessions = {entry};
  // The functions capture variables of this test by reference, so later changes to user and
  // sessions are seen on the next read. The clock is fixed at 17:59, the last minute that still
  // greets with "afternoon".
  HomeSources sources{shell,
                      conversation,
                      [this] { return sessions; },
                      sessionStore,
                      access,
                      [&] {
                        ++catalogCalls;
                        return catalog.future();
                      },
                      [&user] { return user; },
                      [] { return local(2026, 3, 10, 17, 59); },
                      [] { return true; }};
  SessionRun run(homeDataDefinition(sources));
  std::vector<TovikValue> v = run.values();
  EXPECT_EQ(v[0], TovikValue("afternoon"));
  EXPECT_EQ(v[1], TovikValue("")) << "a blank user name";
  EXPECT_EQ(valueAt(rowsOf(v[2])[0], "workspaceName"), TovikValue("")) << "before the catalogue answers";
  EXPECT_EQ(valueAt(rowsOf(v[2])[0], "daysAgo"), TovikValue(nullptr));
  EXPECT_EQ(v[4], TovikValue(true));
  EXPECT_EQ(valueAt(v[7], "open"), TovikValue(false));
  EXPECT_EQ(valueAt(v[7], "id"), TovikValue(""));
  EXPECT_EQ(valueAt(v[8], "pickAction"), TovikValue("storage-access-pick"));
  const TovikValue& session = rowsOf(v[5])[0];
  // The session entry carries no project name; "shop" is the last part of its path.
  EXPECT_EQ(valueAt(session, "projectName"), TovikValue("shop"));
  EXPECT_EQ(valueAt(session, "resumable"), TovikValue(true));
  EXPECT_EQ(valueAt(session, "removeAction"), TovikValue("home-session-remove:h_1"));

  platform::ProjectListItem mine{"A", platform::ProjectListItemState::downloaded};
  mine.path = "/p/a";
  mine.workspaceName = "Team";
  // Has no path, so it cannot be matched with a recent project, and its workspace name must not
  // appear on one.
  platform::ProjectListItem cloudOnly{"B", platform::ProjectListItemState::cloudOnly};
  cloudOnly.workspaceName = "Elsewhere";
  catalog.setValue({mine, cloudOnly});
  loop.runUntilIdle();
  // Checked before the user, the conversation and the access are touched, so the single change
  // comes from the catalogue's answer.
  EXPECT_EQ(run.changes, 1);
  user = "Ivan Petrov";
  conversation.open("h_1", "a shop");
  access.refused();
  // The recent row now takes its workspace name from the catalogue entry with the same path,
  // "/p/a". From the user's full name just the first word is shown.
  v = run.values();
  EXPECT_EQ(valueAt(rowsOf(v[2])[0], "workspaceName"), TovikValue("Team"));
  EXPECT_EQ(v[1], TovikValue("Ivan"));
  EXPECT_EQ(valueAt(v[7], "open"), TovikValue(true));
  EXPECT_EQ(valueAt(v[8], "granted"), TovikValue(false));
  // Neither reading the values again nor the changes made above asked for the catalogue a second
  // time.
  EXPECT_EQ(catalogCalls, 1);
}

TEST(HomeSessionProjectTest, TheNameIsTheLastNonEmptyPartWhicheverSeparatorJoinsThem) {
  struct Case {
    const char* path;
    const char* name;
  };
  // Slash and backslash both separate, even when mixed in one path, and empty parts at the end are
  // skipped. "C:\Users\me/TovikProjects\shop\" ends in an empty part, so the name is the one
  // before it, "shop". A path made of separators alone has no part left and gives an empty name.
  const Case cases[] = {
      {"/p/shop", "shop"},
      {"/p/shop/", "shop"},
      {"C:\\Users\\me\\shop", "shop"},
      {"C:\\Users\\me/TovikProjects\\shop\\", "shop"},
      {"C:\\Users\\me\\Documents/TovikProjects/notes", "notes"},
      {"shop", "shop"},
      {"//", ""},
      {"", ""},
  };
  for (const Case& each : cases) EXPECT_EQ(homeSessionProjectName(each.path), each.name) << each.path;
}

TEST_F(ContentDataTest, TemplatesWriteNothingUntilLoadedThenSortedFirstTags) {
  base::Promise<std::vector<project::ProjectTemplate>> answer;
  SessionRun run(templatesDataDefinition([&answer] { return answer.future(); }));
  // Before the answer the vector itself is empty, so no position may be read yet.
  EXPECT_TRUE(run.values().empty());
  EXPECT_EQ(run.session->slot(), render::TovikAsyncState::loading);
  auto make = [](const char* id, std::vector<std::string> tags) {
    project::ProjectTemplate t;
    t.id = id;
    t.name = id;
    t.tags = std::move(tags);
    return t;
  };
  // The first tags are "landing", "shop", none and "blog". The second tag of "a" is also "shop",
  // which must not make that its category.
  answer.setValue({make("a", {"landing", "shop"}), make("b", {"shop"}), make("c", {}), make("d", {"blog"})});
  loop.runUntilIdle();
  const std::vector<TovikValue> v = run.values();
  std::vector<std::string> categories;
  for (const TovikValue& tag : rowsOf(v[1])) categories.push_back(tag.asText());
  EXPECT_EQ(categories, (std::vector<std::string>{"blog", "landing", "shop"}));
  // An untagged template stays in the list with an empty category and adds no entry to the tags.
  EXPECT_EQ(valueAt(rowsOf(v[0])[2], "category"), TovikValue(""));
  EXPECT_EQ(valueAt(rowsOf(v[0])[3], "action"), TovikValue("use-template:d"));
  EXPECT_EQ(v[2], integer(4));

  // The "category" text keeps the templates whose first tag it is; the tags and the count stay whole.
  const std::vector<TovikValue> shops =
      run.session->values(ProductDataInputs{{{"category", "shop"}}, nullptr});
  // Just "b" has "shop" as its first tag; "a" carries it second and is left out.
  ASSERT_EQ(rowsOf(shops[0]).size(), 1u);
  EXPECT_EQ(valueAt(rowsOf(shops[0])[0], "id"), TovikValue("b"));
  EXPECT_EQ(rowsOf(shops[1]).size(), 3u);
  EXPECT_EQ(shops[2], integer(4));

  base::Promise<std::vector<project::ProjectTemplate>> failing;
  SessionRun broken(templatesDataDefinition([&failing] { return failing.future(); }));
  failing.setError(std::make_exception_ptr(std::runtime_error("unreadable")));
  loop.runUntilIdle();
  // After a failure the values are written with a count of 0, unlike while loading, when there are
  // none. The slot is what tells a failed load from a catalogue that is really empty.
  EXPECT_EQ(broken.session->slot(), render::TovikAsyncState::error);
  EXPECT_EQ(broken.values()[2], integer(0));
}

}  // namespace
}  // namespace tovik::product_ui

namespace tovik::product_ui {
namespace {

TEST(BrandKitSummaryTest, ColoursFontsAndSpacingOfAStoredKit) {
  project::BrandKit kit;
  kit.uid = "k-1";
  // The third field is the light text and the fourth is used when that is absent, as for "accent".
  // It does not stand in for a light text that is present but unreadable, so "broken" is dropped
  // although "#000000" would read.
  kit.colors = {{"primary", std::nullopt, std::string("#1e40af"), std::nullopt},
                {"accent", std::nullopt, std::nullopt, std::string("80E11D48")},
                {"broken", std::nullopt, std::string("blue"), std::string("#000000")}};
  kit.typography = project::BrandKitTypography{};
  kit.typography->fontFamily = "Inter";
  // "sm" gives 8 and "xs" gives 2.5, so the label takes the smaller although it is listed second.
  // The 0 and 1 under "none" and "mobile" are lower still but are not size classes.
  kit.spacing = {
      {"sm", project::BrandSizeToken{project::BrandNumber::whole(8)}},
      {"xs", project::BrandSizeToken{project::BrandNumberMap{{"compact", project::BrandNumber::real(2.5)},
                                                             {"none", project::BrandNumber::whole(0)},
                                                             {"mobile", project::BrandNumber::whole(1)}}}}};
  BrandKitSummary summary = brandKitToViewModel(kit, "k-1");
  EXPECT_EQ(summary.name, "k-1") << "an unnamed kit is called by its uid";
  ASSERT_EQ(summary.colours.size(), 2u) << "a light text that does not read leaves the colour out";
  // Six digits get a full alpha of FF in front. Eight digits already start with their alpha, here
  // 80, and the leading # may be missing.
  EXPECT_EQ(summary.colours[0].second, 0xFF1E40AFu);
  EXPECT_EQ(summary.colours[1].second, 0x80E11D48u);
  // A family without text styles still yields one font, used for the body and with no weights.
  ASSERT_EQ(summary.fonts.size(), 1u);
  EXPECT_EQ(summary.fonts[0].usage, "body");
  EXPECT_TRUE(summary.fonts[0].weights.empty());
  EXPECT_EQ(summary.spacingLabel, "2.5px base") << "only the three size classes count";

  project::BrandTextStyle heading;
  heading.fontWeight = 700;
  project::BrandTextStyle code;
  kit.typography->fontFamilyMono = "Mono";
  // Once styles exist they decide the usage: the h1 style names no family, so it falls to the
  // kit's "Inter", which turns from "body" to "heading" and gains the weight 700. The monospaced
  // family becomes a second font.
  kit.typography->styles = {{"h1", heading}, {"code", code}};
  summary = brandKitToViewModel(kit, "k-1");
  ASSERT_EQ(summary.fonts.size(), 2u);
  EXPECT_EQ(summary.fonts[0].family, "Inter");
  EXPECT_EQ(summary.fonts[0].usage, "heading");
  EXPECT_EQ(summary.fonts[0].weights, std::vector<std::int64_t>{700});
  EXPECT_EQ(summary.fonts[1].family, "Mono");
  EXPECT_EQ(summary.fonts[1].usage, "mono");
}

TEST(BrandKitSummaryTest, KitRowsShowTheLoadingSlotUntilTheCatalogueAnswersAndReloadOnARevision) {
  base::EventLoop loop;
  quillon::ChangeNotifier revision;
  // One promise for each load, so the first answer and the reload can be given separately.
  std::vector<base::Promise<std::vector<BrandKitSummary>>> loads;
  SessionRun run(brandKitsDataDefinition(
      [&loads] {
        loads.emplace_back();
        return loads.back().future();
      },
      &revision));
  EXPECT_EQ(run.session->slot(), render::TovikAsyncState::loading);
  BrandKitSummary kit;
  kit.id = "k-1";
  kit.name = "Sea";
  kit.colours = {{"primary", 0xFF1E40AFu}};
  kit.fonts = {{"Inter", {}, "body"}};
  loads[0].setValue({kit});
  loop.runUntilIdle();
  std::vector<TovikValue> v = run.values();
  ASSERT_EQ(v[1], integer(1));
  const TovikValue& row = rowsOf(v[0])[0];
  // Colours leave as text with the alpha first and capital digits.
  EXPECT_EQ(rowsOf(valueAt(row, "colors"))[0], TovikValue("#FF1E40AF"));
  EXPECT_EQ(valueAt(row, "fontFamily"), TovikValue("Inter"));
  // This font has no weights, so the key is left out altogether and not set to null or 0.
  EXPECT_FALSE(rowsOf(valueAt(row, "textStyles"))[0].asMap()->contains(TovikValue("weight")));
  EXPECT_EQ(valueAt(row, "spacingToken"), TovikValue(""));
  EXPECT_EQ(valueAt(row, "deleteAction"), TovikValue("delete-kit:k-1"));
  EXPECT_EQ(run.session->slot(), render::TovikAsyncState::ready);

  revision.notifyListeners();
  ASSERT_EQ(loads.size(), 2u);
  // The loading flag is raised again as soon as the revision notifies, before the second answer.
  EXPECT_EQ(run.values()[2], TovikValue(true));
  kit.name = "Sea, saved";
  loads[1].setValue({kit});
  loop.runUntilIdle();
  EXPECT_EQ(valueAt(rowsOf(run.values()[0])[0], "name"), TovikValue("Sea, saved"));
}

}  // namespace
}  // namespace tovik::product_ui
