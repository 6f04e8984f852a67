/*
 * Checks a project's cloud builds from the rules up to the drawn picture: facts turned into
 * published values, "builds:" actions carried out on a session, and the markup and native views on
 * a headless host. The rule tests fill the facts by hand and look values up by output name, so
 * they need neither a loop nor a server. The session tests share a fixture in which a real
 * controller and HTTP client talk to a scripted server; there, the event loop must run and the
 * host must be pumped before a result shows. Shorter groups at the end check the project link
 * form, the granting of workspace trust under a temporary home folder, and the toolbar's labels.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "render/tests/document_ambient.h"
#include "agents/coding_agent/claude_settings_files.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "editor/builds/native_project_builds_view.h"
#include "editor/builds/project_builds_action.h"
#include "editor/builds/project_builds_data_builder.h"
#include "editor/builds/project_builds_rows.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/services/platform_link_form.h"
#include "editor/services/project_builds_session.h"
#include "editor/services/workspace_vouch.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor/widgets/project/platform_toolbar_section.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "platform/client/account_model/platform_sync_service.h"
#include "platform/client/account_model/platform_sync_state.h"
#include "platform/client/account_model/transfers.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_builds_controller.h"
#include "platform/tests/platform_fakes.h"
#include "project/manifest/manifest_io.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/key.h"
#include "quillon/foundation/locale.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/rendering/render_box.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/components/toast/tovik_toast.h"
#include "render/register/tovik_register.h"
#include "render/tests/picture_compare.h"
#include "render/tests/scoped_builders.h"

namespace tovik::editor {
namespace project_builds_data_test {

using base::Json;
using language::TovikMap;
using language::TovikValue;
using platform::ProjectBuild;
using platform::ProjectBuildStatus;
using std::chrono::seconds;

// A fixed present, so that the length of a build still running comes out exact and the same in
// each run.
const platform::WallTime kNow = platform::WallTime(seconds(1'800'000'000));

// The default configuration and target are those of the first configuration in linkedFacts(), so a
// build made without them belongs to one the manifest knows. A null revision stands for a build
// that has none.
ProjectBuild build(std::string id, ProjectBuildStatus status, std::optional<std::int64_t> revision,
                   std::string configuration = "Android", std::string target = "android") {
  ProjectBuild made;
  made.taskId = std::move(id);
  made.status = status;
  made.revision = revision;
  made.configurationName = std::move(configuration);
  made.target = std::move(target);
  return made;
}

// The artifact is left null unless a test wants it to override the kind that follows from the
// target.
project::BuildConfiguration configuration(std::string name, std::string target,
                                          std::optional<std::string> artifact = std::nullopt) {
  project::BuildConfiguration made;
  made.name = std::move(name);
  made.target = std::move(target);
  made.artifact = std::move(artifact);
  return made;
}

// The starting point of the rule tests: linked, two configurations, only Android chosen, and no
// builds, owner, filter or selected revision. Each test then changes just the facts it is about.
ProjectBuildsFacts linkedFacts() {
  ProjectBuildsFacts facts;
  facts.linked = true;
  facts.now = kNow;
  facts.configurations = {configuration("Android", "android"), configuration("Site", "web")};
  facts.chosen = {"Android"};
  return facts;
}

// The values are positional, in the order of kOutputs, so a test finds one by searching that table
// for its name. An unknown name marks the test as failed and gives 0, which keeps the lookup in
// range and lets the remaining checks run.
std::size_t indexOf(const char* name) {
  const auto& names = ProjectBuildsDataBuilder::kOutputs;
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (std::string(names[i]) == name) return i;
  ADD_FAILURE() << name;
  return 0;
}

TovikValue valueOf(const ProjectBuildsValues& values, const char* name) { return values[indexOf(name)]; }

// The row is shared, so it can still be read after the values it came from are computed anew. An
// index past the end throws from at() and fails the test, so the row count is asserted first where
// it matters.
std::shared_ptr<TovikMap> rowOf(const ProjectBuildsValues& values, const char* name, std::size_t index) {
  return valueOf(values, name).asList()->items.at(index).asMap();
}

TEST(ProjectBuildsRulesTest, SpansArtifactKindsAndLocalTimes) {
  // Minutes are padded only when hours stand before them: 247 seconds are "4:07" and 3729 are
  // "1:02:09". A missing end, or a finish before the start, gives empty text instead of a negative
  // span.
  const struct {
    std::optional<int> from, to;
    const char* span;
  } spans[] = {{0, 247, "4:07"}, {0, 3729, "1:02:09"}, {0, 65, "1:05"},       {0, 3725, "1:02:05"},
               {0, 0, "0:00"},   {10, 5, ""},          {std::nullopt, 5, ""}, {5, std::nullopt, ""}};
  // Offsets are counted from kNow, and a null one stays null, so the table can leave out either
  // end.
  const auto at = [](std::optional<int> s) -> std::optional<platform::WallTime> {
    if (!s) return std::nullopt;
    return kNow + seconds(*s);
  };
  for (const auto& each : spans) EXPECT_EQ(buildSpanText(at(each.from), at(each.to)), each.span) << each.span;

  // An artifact named by the configuration wins over its target: Android gives "apk", but "aab"
  // when that is set. Linux has no special name here and its target passes through.
  const struct {
    project::BuildConfiguration configuration;
    const char* kind;
  } kinds[] = {{configuration("A", "android"), "apk"}, {configuration("I", "ios"), "ipa"},
               {configuration("M", "macos"), "dmg"},   {configuration("W", "web"), "site"},
               {configuration("L", "linux"), "linux"}, {configuration("S", "android", "aab"), "aab"}};
  for (const auto& each : kinds) EXPECT_EQ(buildArtifactKindOf(each.configuration), each.kind);

  // The time zone belongs to the whole process, so it is put back afterwards for the tests that
  // follow. The old value is copied because setenv may invalidate the pointer that getenv
  // returned.
  const char* zone = std::getenv("TZ");
  const std::string previous = zone ? zone : "";
  ::setenv("TZ", "Asia/Tokyo", 1);
  ::tzset();
  // This moment is 22:13:20 on the 14th in UTC; Tokyo is nine hours ahead, which also carries the
  // date over to the 15th.
  EXPECT_EQ(buildLocalTimeText(platform::WallTime(seconds(1'700'000'000))), "2023-11-15 07:13:20");
  // A variable that was not set is removed again: for the C library an empty TZ is not the same as
  // none, as it selects UTC instead of the system's zone. The tzset after it makes the library
  // take up the change.
  if (zone)
    ::setenv("TZ", previous.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

// The cases raise several flags at once, so they check the order of the rules and not only their
// outcomes. Not linked comes before all else; loading counts only while no builds are listed, and
// then hides a failure; a failure comes before both an unavailable history and the builds already
// there.
TEST(ProjectBuildsRulesTest, TheListStateTakesTheFirstRuleThatHolds) {
  const struct {
    const char* name;
    bool linked, loading, failed, unavailable, hasBuilds;
    const char* state;
  } cases[] = {
      {"unlinked, whatever the list holds", false, true, true, true, true, "needsLink"},
      {"a first load", true, true, true, false, false, "loading"},
      {"a reload with builds listed", true, true, false, false, true, "ready"},
      {"a failed request", true, false, true, true, true, "failed"},
      {"no history on the server", true, false, false, true, false, "unavailable"},
      {"nothing built", true, false, false, false, false, "empty"},
      {"builds", true, false, false, false, true, "ready"},
  };
  for (const auto& each : cases) {
    // Fresh facts for each case, so that a build added for one does not stay in the list for the
    // next.
    ProjectBuildsFacts facts = linkedFacts();
    facts.linked = each.linked;
    facts.loading = each.loading;
    facts.failed = each.failed;
    facts.unavailable = each.unavailable;
    if (each.hasBuilds) facts.builds = {build("t1", ProjectBuildStatus::succeeded, 1)};
    const ProjectBuildsValues values = projectBuildsValues(facts);
    EXPECT_EQ(valueOf(values, "listState"), TovikValue(each.state)) << each.name;
    EXPECT_EQ(valueOf(values, "linked"), TovikValue(each.linked)) << each.name;
  }
}

// One set of builds is read four times with a different selected revision: none, "7", the empty
// one and "6". The groups keep the order in which their revisions first appear in the list: 7, no
// revision, 6.
TEST(ProjectBuildsRulesTest, GroupsByRevisionWithTheWorstStatusAndTaskRowsUnderTheSelectedOne) {
  ProjectBuildsFacts facts = linkedFacts();
  ProjectBuild failed = build("t1", ProjectBuildStatus::failed, 7);
  failed.errorMessage = "out of memory";
  ProjectBuild running = build("t2", ProjectBuildStatus::running, 7, "Site", "web");
  // Created 100 and started 65 seconds before now, with no finish: 35 seconds in the queue and
  // 1:05 of building so far.
  running.createdAt = kNow - seconds(100);
  running.startedAt = kNow - seconds(65);
  // It has no revision, a configuration name that linkedFacts() does not list, and no times, so it
  // covers the missing-data side of a task row.
  ProjectBuild superseded = build("t3", ProjectBuildStatus::failed, std::nullopt, "Gone", "web");
  superseded.errorCode = "unpublish_superseded";
  superseded.errorMessage = "taken down";
  // It waited from 4000 to 3725 seconds before now and then ran for 3725 seconds, which is
  // 1:02:05.
  ProjectBuild done = build("t4", ProjectBuildStatus::succeeded, 6);
  done.createdAt = kNow - seconds(4000);
  done.startedAt = kNow - seconds(3725);
  done.finishedAt = kNow;
  facts.builds = {failed, running, superseded, done};
  // Downloads are kept by task id, apart from the builds; this one is at 40 percent and has a
  // path, so the row can offer to reveal it.
  facts.downloads["t4"] = {40, false, "/tmp/shop.rev6.apk"};

  ProjectBuildsValues values = projectBuildsValues(facts);
  // Asserted, not just expected, because the rows are then taken by index. The four builds make
  // three groups: 7 with two builds, the one without a revision, and 6.
  ASSERT_EQ(valueOf(values, "count"), TovikValue(3)) << "three groups, none expanded";
  auto seven = rowOf(values, "items", 0);
  EXPECT_EQ(seven->get("count"), TovikValue(2));
  // One build of revision 7 failed and the other is still running; the group shows the failure, as
  // the worse of the two.
  EXPECT_EQ(seven->get("statusName"), TovikValue("failed"));
  EXPECT_EQ(seven->get("isExpanded"), TovikValue(false));
  EXPECT_EQ(seven->get("toggleAction"), TovikValue("builds:revision:7"));
  EXPECT_EQ(rowOf(values, "items", 1)->get("revision"), TovikValue("")) << "builds without a revision";
  EXPECT_EQ(rowOf(values, "items", 2)->get("statusName"), TovikValue("succeeded"));

  // Opening a group puts its task rows directly below it: the row of 7 at index 0, its builds at 1
  // and 2, the other groups at 3 and 4, so five in all.
  facts.selectedRevision = "7";
  values = projectBuildsValues(facts);
  ASSERT_EQ(valueOf(values, "count"), TovikValue(5));
  auto first = rowOf(values, "items", 1);
  // Group and task rows share one list and are told apart by isTask. The check on the first entry
  // also pins the order of the keys, not only their values.
  EXPECT_EQ(first->entries().front().first, TovikValue("isTask"));
  EXPECT_EQ(first->get("isTask"), TovikValue(true));
  // An error code and a message would be joined by a dash; with the code missing, the message
  // stands alone.
  EXPECT_EQ(first->get("error"), TovikValue("out of memory")) << "a message alone has no dash";
  EXPECT_EQ(first->get("resultKind"), TovikValue("none"));
  auto second = rowOf(values, "items", 2);
  EXPECT_EQ(second->get("duration"), TovikValue("1:05")) << "a running build counts to now";
  EXPECT_EQ(second->get("queued"), TovikValue("0:35"));
  EXPECT_EQ(second->get("artifact"), TovikValue("site"));
  EXPECT_EQ(valueOf(values, "selectedCount"), TovikValue(2));

  // Empty text selects the builds without a revision, unlike a null selection, which opens no
  // group. Its task row is at index 2, after the row of 7 and its own group row.
  facts.selectedRevision = "";
  values = projectBuildsValues(facts);
  auto takenDown = rowOf(values, "items", 2);
  // The code "unpublish_superseded" is told through a flag of its own, so neither the code nor the
  // message "taken down" appears as an error, although the status is failed.
  EXPECT_EQ(takenDown->get("error"), TovikValue(""));
  EXPECT_EQ(takenDown->get("supersededTakedown"), TovikValue(true));
  EXPECT_EQ(takenDown->get("artifact"), TovikValue("")) << "its configuration left the manifest";
  EXPECT_EQ(takenDown->get("duration"), TovikValue("")) << "never started";
  EXPECT_EQ(takenDown->get("queued"), TovikValue(""));

  facts.selectedRevision = "6";
  values = projectBuildsValues(facts);
  // The selected builds are also published as a list of their own. Its records carry the same task
  // fields as the rows in items but begin with taskId, since there are no group rows to tell them
  // from.
  auto six = valueOf(values, "selectedBuilds").asList()->items.at(0).asMap();
  EXPECT_EQ(six->entries().front().first, TovikValue("taskId")) << "a task record has no isTask";
  EXPECT_EQ(six->get("duration"), TovikValue("1:02:05"));
  EXPECT_EQ(six->get("resultKind"), TovikValue("artifact"));
  EXPECT_EQ(six->get("downloadAction"), TovikValue("builds:download:t4"));
  // The percentage and the reveal action come from the download entry for t4, matched by task id;
  // the artifact result comes from the succeeded Android build itself.
  EXPECT_EQ(six->get("downloadPercent"), TovikValue(40));
  EXPECT_EQ(six->get("revealAction"), TovikValue("builds:reveal:t4"));
}

// Revision 3 has an Android and a Site build and revision 2 another Android one. With "3"
// selected, the same facts are read without a filter and then with "Site".
TEST(ProjectBuildsRulesTest, AFilterNarrowsTheSelectionAndTheLatestArtifactButNotTheList) {
  ProjectBuildsFacts facts = linkedFacts();
  facts.builds = {build("a1", ProjectBuildStatus::succeeded, 3),
                  build("s1", ProjectBuildStatus::running, 3, "Site", "web"),
                  build("a0", ProjectBuildStatus::succeeded, 2)};
  facts.selectedRevision = "3";
  ProjectBuildsValues values = projectBuildsValues(facts);
  EXPECT_EQ(valueOf(values, "selectedCount"), TovikValue(2));
  auto android = rowOf(values, "configurations", 0);
  // Both a1 and a0 succeeded for Android; a1 stands earlier in the list and is taken, with its
  // revision.
  EXPECT_EQ(android->get("taskId"), TovikValue("a1")) << "the first artifact build in list order";
  EXPECT_EQ(android->get("artifactRevision"), TovikValue("3"));
  // No readiness is given in these facts, and a succeeded build alone leaves the state unknown.
  // Site is different: its running build is enough to make it "building".
  EXPECT_EQ(android->get("stateName"), TovikValue("unknown"));
  EXPECT_EQ(rowOf(values, "configurations", 1)->get("stateName"), TovikValue("building"));
  EXPECT_EQ(rowOf(values, "configurations", 1)->get("taskId"), TovikValue("")) << "a site has no artifact";

  facts.filter = "Site";
  values = projectBuildsValues(facts);
  // Of the two builds of revision 3 only the Site one passes the filter. The list below it does
  // not shrink: two groups and the two task rows of the open one make four.
  EXPECT_EQ(valueOf(values, "selectedCount"), TovikValue(1));
  EXPECT_EQ(valueOf(values, "count"), TovikValue(4)) << "the list groups every build";
  EXPECT_EQ(valueOf(values, "filtered"), TovikValue(true));
  // The latest artifact is searched among the filtered builds, so Android has none while only Site
  // is shown.
  EXPECT_EQ(rowOf(values, "configurations", 0)->get("taskId"), TovikValue("")) << "filtered out";
  EXPECT_EQ(rowOf(values, "configurations", 1)->get("isFilter"), TovikValue(true));
  // The running Site build does not move the overall readiness, because Site is not among the
  // chosen configurations.
  EXPECT_EQ(valueOf(values, "readiness"), TovikValue("unknown")) << "only the chosen Android counts";
}

// The facts start with an access that can be paid for and no known owner, then change to a refusal
// with the owner known. The DNS rows depend on the owner, the pay action on the kind of access.
TEST(ProjectBuildsRulesTest, AccessPayActionReadinessAndDnsRows) {
  ProjectBuildsFacts facts = linkedFacts();
  facts.access = platform::BuildsAccess::subscriptionRequired;
  // Three names, of which "not a domain" is dropped as invalid. Only the shop domain is being
  // served, so the two left differ in whether they are verified.
  facts.domains = {"shop.example.com", "not a domain", "other.example.org"};
  facts.servedDomains = std::set<std::string>{"shop.example.com"};
  facts.checking = true;
  // The overall readiness is handed in ready made; revision label, attempts and task id are passed
  // on from it, and the succeeded Android build inside it accounts for the artifact flag.
  platform::ProjectBuildReadiness built;
  built.state = platform::BuildReadiness::built;
  built.revisionLabel = "5";
  built.attempts = 2;
  built.build = build("b5", ProjectBuildStatus::succeeded, 5);
  facts.overall = built;
  ProjectBuildsValues values = projectBuildsValues(facts);
  EXPECT_EQ(valueOf(values, "access"), TovikValue("subscriptionRequired"));
  EXPECT_EQ(valueOf(values, "payAction"), TovikValue("builds:pay"));
  EXPECT_EQ(valueOf(values, "readiness"), TovikValue("built"));
  EXPECT_EQ(valueOf(values, "readinessRevision"), TovikValue("5"));
  EXPECT_EQ(valueOf(values, "readinessAttempts"), TovikValue(2));
  EXPECT_EQ(valueOf(values, "readinessTaskId"), TovikValue("b5"));
  EXPECT_EQ(valueOf(values, "readinessHasArtifact"), TovikValue(true));
  EXPECT_EQ(valueOf(values, "dnsDomainCount"), TovikValue(0)) << "the owner is not known yet";
  auto window = valueOf(values, "window").asMap();
  EXPECT_EQ(window->get("toggleAction"), TovikValue("builds:window"));
  EXPECT_EQ(window->get("closeAction"), TovikValue("builds:close"));

  facts.ownerUserId = "u-7";
  facts.access = platform::BuildsAccess::forbidden;
  values = projectBuildsValues(facts);
  // Paying would not lift a refusal, so there is no action to offer.
  EXPECT_EQ(valueOf(values, "payAction"), TovikValue(""));
  // Two valid domains with two records each make four rows. The first domain has rows 0 and 1, the
  // second begins at 2.
  ASSERT_EQ(valueOf(values, "dnsDomainCount"), TovikValue(4)) << "two records for each valid domain";
  auto shopFirst = rowOf(values, "dnsDomains", 0);
  EXPECT_EQ(shopFirst->get("domain"), TovikValue("shop.example.com"));
  EXPECT_EQ(shopFirst->get("verified"), TovikValue("yes"));
  EXPECT_EQ(shopFirst->get("checking"), TovikValue(true));
  // The second record of a domain leaves name, verdict and checking empty, so these show once per
  // domain and not once per record.
  auto shopSecond = rowOf(values, "dnsDomains", 1);
  EXPECT_EQ(shopSecond->get("domain"), TovikValue(""));
  EXPECT_EQ(shopSecond->get("verified"), TovikValue(""));
  EXPECT_EQ(shopSecond->get("checking"), TovikValue(false));
  EXPECT_EQ(rowOf(values, "dnsDomains", 2)->get("verified"), TovikValue("no"));
  // With no set at all the answer is "unknown"; "no" is kept for a domain that is missing from a
  // set that is there.
  facts.servedDomains.reset();
  EXPECT_EQ(rowOf(projectBuildsValues(facts), "dnsDomains", 0)->get("verified"), TovikValue("unknown"));
}

// The linked project p1 with its Android and Site configurations.
class FixedSync final : public platform::PlatformSyncService {
 public:
  std::optional<std::string> linkedProjectId() const override { return std::string("p1"); }
  // The names and targets match the manifest in the fixture below, so the controller and the
  // session speak of the same two configurations.
  std::vector<platform::SyncBuildConfiguration> configurations() const override {
    return {{"Android", "android", "app", std::nullopt}, {"Site", "web", "website", std::nullopt}};
  }
  // The list is made anew by each call and lives until the loop ends; the match is returned as a
  // copy, so nothing refers to it afterwards.
  std::optional<platform::SyncBuildConfiguration> configurationNamed(const std::string& name) const override {
    for (const auto& each : configurations())
      if (each.name == name) return each;
    return std::nullopt;
  }
  // The answers are futures that are already complete, so no test waits on a sync. Nothing is ever
  // unsynced, and the revision is always "r7" with the label "7", the one the tasks in the history
  // carry.
  base::Future<bool> hasUnsyncedChanges() override { return base::makeReadyFuture(false); }
  base::Future<std::optional<std::string>> syncedRevisionId() override {
    return base::makeReadyFuture(std::optional<std::string>("r7"));
  }
  base::Future<std::optional<std::string>> syncedRevisionLabel() override {
    return base::makeReadyFuture(std::optional<std::string>("7"));
  }
  // Hands out the revision that is already synced; no upload takes place.
  base::Future<std::optional<std::string>> ensureRevision() override { return syncedRevisionId(); }
  std::optional<std::string> projectSlug() const override { return std::string("shop"); }
};

// One entry of the history as the server's JSON has it. The target follows from the configuration
// name, and each task belongs to revision 7, so all of them fall into one group.
Json task(const std::string& id, const std::string& status, const std::string& configuration) {
  return {{"taskId", id},       {"status", status}, {"target", configuration == "Site" ? "web" : "android"},
          {"revisionId", "r7"}, {"revision", 7},    {"configurationName", configuration}};
}

// A session over a platform stand-in whose history holds two builds of revision 7.
class ProjectBuildsSessionFixture : public ::testing::Test {
 protected:
  // One failed and one succeeded Android build: the group reads as failed, while t2 still has an
  // artifact to download.
  void SetUp() override {
    start(Json::array({platform::testing::jsonAnswer(
        {{"items", Json::array({task("t1", "failed", "Android"), task("t2", "succeeded", "Android")})}})}));
  }

  // A platform stand-in answering the history with `answers`, and the session over it, loaded.
  void start(Json answers) {
    // A test may call this again to change the server's answer. The session was built on a
    // reference to the controller, so it is let go first, and both go before the server is
    // replaced.
    session.reset();
    controller.reset();
    api = std::make_unique<base::testing_http::ScriptedHttpServer>(
        Json{{"routes", {{"/api/v1/projects/p1/builds", std::move(answers)}}}});
    auto curl = std::make_shared<base::CurlHttpClient>();
    client = std::make_shared<platform::TovikPlatformClient>(
        platform::PlatformConfig{api->url("")}, [] {}, memory.store, curl);
    // The client takes its tokens from this store, so the current account and its tokens are in
    // place before the first request goes out.
    base::waitFor(memory.store->setCurrent(std::string("me@x")));
    base::waitFor(memory.store->write({"access", "refresh", "Bearer", std::nullopt}));
    // The controller gets the same curl client that the platform client uses, and the fixture's
    // root, which is null: no project folder is open.
    controller = std::make_unique<platform::PlatformBuildsController>(client, std::make_shared<FixedSync>(),
                                                                      root, curl);
    session = std::make_unique<ProjectBuildsSession>(syncView(true), *controller, transfers, [](std::string) {
      return base::makeReadyFuture(std::optional<std::string>());
    });
    // Runs until the history has arrived, so a test body starts with the two builds already
    // listed.
    base::waitFor(controller->load());
  }

  // Stands in for the project side of the session. The manifest is read through the fixture at
  // each call, so the view must not outlive it; whether it is linked is fixed when it is made.
  // Owner and served domains are unknown, and the refreshing calls complete at once without
  // changing anything.
  PlatformProjectBuildsSync syncView(bool linked) {
    PlatformProjectBuildsSync view;
    view.manifest = [this] { return manifest; };
    view.selectedConfigurationName = [] { return std::optional<std::string>(); };
    view.isLinked = [linked] { return linked; };
    view.servedDomains = [] { return std::optional<std::set<std::string>>(); };
    view.ownerUserId = [] { return std::optional<std::string>(); };
    view.canAddStoreConfiguration = [] { return false; };
    view.addStoreConfiguration = [] { return base::makeReadyFuture(std::optional<std::string>()); };
    view.refreshOwner = [] { return base::makeReadyFuture(); };
    view.refreshServedDomains = [] { return base::makeReadyFuture(); };
    view.restampRuntimeRequirement = [] {
      return base::makeReadyFuture(std::optional<analysis::RuntimeStamp>());
    };
    return view;
  }

  // Members are destroyed from the last to the first, so the order matters: the session goes
  // before the transfers and the controller it refers to, and the loop, declared first, outlives
  // them all.
  base::EventLoop loop;
  platform::testing::MemoryTokenStore memory;
  std::unique_ptr<base::testing_http::ScriptedHttpServer> api;
  std::shared_ptr<platform::TovikPlatformClient> client;
  // Null throughout these tests; where a file would be saved, the path then falls back to /tmp.
  quillon::ValueNotifier<std::optional<std::string>> root{std::nullopt};
  std::unique_ptr<platform::PlatformBuildsController> controller;
  platform::Transfers transfers;
  // The configurations that syncView() hands out, with Android first.
  std::optional<project::ProjectManifest> manifest = project::decodeManifest(
      R"({"schemaVersion": 1, "configurations": [{"name": "Android", "target": "android"},
          {"name": "Site", "target": "web", "kind": "website"}]})");
  std::unique_ptr<ProjectBuildsSession> session;
  const std::shared_ptr<const editor_ui::EditorLocalizations> english =
      editor_ui::lookupEditorLocalizationsByName("en");
};

TEST_F(ProjectBuildsSessionFixture, TheDispatcherTakesEachVerbAndLeavesTheRest) {
  std::vector<std::string> calls;
  ProjectBuildsCallbacks callbacks;
  callbacks.onClose = [&] { calls.push_back("close"); };
  callbacks.onDownload = [&](const std::string& id) { calls.push_back("download " + id); };
  callbacks.onLink = [&] { calls.push_back("link"); };
  callbacks.onPay = [&] { calls.push_back("pay"); };
  callbacks.reveal = [&](const std::string& path) { calls.push_back("reveal " + path); };
  // The session is looked up at each call through the fixture, with the English texts and the
  // recording callbacks.
  const auto handle = [&](const std::string& action) {
    return handleProjectBuildsAction(*session, english, action, callbacks);
  };
  // The verb has to match as a whole: "builds:closed" is refused, while "builds:close:now" counts
  // as close and its extra argument is ignored. A known verb without the argument it needs, such
  // as "builds:download", is still reported as handled though nothing is done. An empty or unknown
  // verb and another prefix are left to others.
  const struct {
    const char* action;
    bool handled;
  } answers[] = {{"builds:close", true},       {"builds:closed", false},   {"builds:close:now", true},
                 {"builds:", false},           {"git:close", false},       {"builds:download", true},
                 {"builds:download:t2", true}, {"builds:reveal:t2", true}, {"builds:link", true},
                 {"builds:pay:extra", true},   {"builds:revision", true},  {"builds:nonsense", false}};
  for (const auto& each : answers) EXPECT_EQ(handle(each.action), each.handled) << each.action;
  // The two closes come from "builds:close" and "builds:close:now". The handled reveal of t2
  // leaves no entry, because no file of it has been saved.
  EXPECT_EQ(calls, (std::vector<std::string>{"close", "close", "download t2", "link", "pay"}))
      << "no argument starts no download, and nothing is saved to reveal";

  int told = 0;
  auto listening = session->addListener([&] { ++told; });
  // Opening picks the configurations to build. The sync view names no selected one, and the choice
  // comes out as Android, the first in the manifest.
  base::waitFor(session->open(english));
  ASSERT_EQ(session->chosen(), std::vector<std::string>{"Android"});
  // The action toggles a configuration, but taking away the only chosen one would leave nothing to
  // build, so it stays.
  EXPECT_TRUE(handle("builds:configuration:Android"));
  EXPECT_EQ(session->chosen(), std::vector<std::string>{"Android"}) << "the only chosen stays chosen";
  // The same action opens and closes a revision: the second call clears the selection to null, not
  // to empty text, which would mean the builds without a revision.
  EXPECT_TRUE(handle("builds:revision:7"));
  EXPECT_EQ(session->selectedRevision(), "7");
  EXPECT_TRUE(handle("builds:revision:7"));
  EXPECT_EQ(session->selectedRevision(), std::nullopt);
  EXPECT_TRUE(handle("builds:filter:Site"));
  EXPECT_EQ(session->filter(), "Site");
  // The actions before this one have notified too, so the count starts again here, to be about the
  // repeated filter alone.
  told = 0;
  EXPECT_TRUE(handle("builds:filter:Site"));
  EXPECT_EQ(told, 0) << "an unchanged filter notifies nobody";
  // An empty argument and no argument at all both clear the filter to null, so it never becomes a
  // filter for a configuration with an empty name.
  EXPECT_TRUE(handle("builds:filter:"));
  EXPECT_EQ(session->filter(), std::nullopt);
  EXPECT_TRUE(handle("builds:filter:Site"));
  EXPECT_TRUE(handle("builds:filter"));
  EXPECT_EQ(session->filter(), std::nullopt) << "no argument clears it too";
  EXPECT_TRUE(handle("builds:window"));
  EXPECT_TRUE(session->maximized());
  EXPECT_TRUE(handle("builds:window"));
  EXPECT_FALSE(session->maximized());
}

TEST_F(ProjectBuildsSessionFixture, TheElementPublishesIntoTheDocumentAndItsTapsComeBack) {
  // The interface's strings, which the window's texts come from.
  render::testing::DocumentAmbient ambient;
  // The builder asks for the session through a function when it needs it, so the element publishes
  // from the fixture's session without owning it.
  render::testing::ScopedBuilders builders(
      {std::make_shared<ProjectBuildsDataBuilder>([this] { return session.get(); })});
  // Reads the document as it lies in the source tree and answers with a finished future, so
  // loading it takes turns of the loop but no waiting.
  const auto read = [](const std::string& name) {
    std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/tovik/" + name + ".tovik");
    std::stringstream text;
    text << in.rdbuf();
    return base::makeReadyFuture(std::optional<std::string>(text.str()));
  };
  std::vector<std::string> closes;
  ProjectBuildsCallbacks callbacks;
  callbacks.onClose = [&] { closes.push_back("close"); };
  // The surface gets a loader for the markup and a native view to fall back on. The fallback shows
  // just the word "native", and the check of the shown kind below makes sure that the markup was
  // used instead.
  auto surface = std::make_shared<ChromeSurface>(
      [read] { return read("chrome/project_builds"); },
      [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("native"); },
      "chrome/project_builds.tovik");
  // Documents that the markup imports come through the same reader; without it they would not be
  // found by their names.
  surface->importLoader = read;
  // A tap in the markup arrives here as an action text and goes to the same dispatcher as in the
  // test above, which closes the circle from session to document and back.
  surface->onAction = [&](const std::string& action) -> std::optional<bool> {
    return handleProjectBuildsAction(*session, english, action, callbacks);
  };
  quillon::HeadlessHost host{{960, 640}};
  host.setRootView(quillon::makeView<quillon::Theme>(
      quillon::ThemeData::dark(), quillon::makeView<editor_ui::EditorLocalizationsScope>(english, surface)));
  // A turn of the loop may finish a load that needs a new frame, and a frame may start new work,
  // so the two alternate a few times until the content has come to rest.
  const auto settle = [&] {
    for (int i = 0; i < 4; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
  };
  // The assertion leaves only this lambda, not the test: with the text missing, nothing is tapped
  // and the checks after the call fail too.
  const auto tap = [&](const std::string& text) {
    auto shown = guest_panels_fixture::shownText(host, text);
    ASSERT_TRUE(shown) << text;
    host.tap(shown->rect.center());
    settle();
  };
  const auto shows = [&](const std::string& text) {
    const auto all = guest_panels_fixture::shownStrings(host);
    return std::find(all.begin(), all.end(), text) != all.end();
  };
  settle();
  // Asserted first, because with the fallback on screen none of the texts below could appear.
  ASSERT_EQ(chromeSurfacesUnder(*host.binding().rootElement(host.viewId())).at(0)->shownKind(), "markup");
  // Both builds belong to revision 7, so the closed list is a single group row, and the failed t1
  // sets its status.
  EXPECT_TRUE(shows("1 row"));
  EXPECT_TRUE(shows("▸ Revision 7 · 2 builds · failed"));
  // The whole way is covered here: the tap sends the row's toggle action, the session selects
  // revision 7 and notifies, and the element publishes the values again, now with one group and
  // two task rows.
  tap("▸ Revision 7 · 2 builds · failed");
  EXPECT_EQ(session->selectedRevision(), "7");
  EXPECT_TRUE(shows("3 rows")) << "the two task rows follow their group";
  EXPECT_TRUE(shows("Download artifact")) << "the succeeded Android build has an artifact";
  tap("Close");
  EXPECT_EQ(closes, std::vector<std::string>{"close"});
  // An empty root takes the surface down in a frame of its own, before the host itself goes.
  host.setRootView(quillon::SizedBox::shrink());
  host.pump();
}

// Linked or not decides which half of the view is seen: without a link only the prompt to make one
// is looked for, with it the configuration and revision rows. A fresh host for each case keeps
// texts of the previous language off the screen.
TEST_F(ProjectBuildsSessionFixture, TheNativeViewSpeaksBothLanguages) {
  const struct {
    const char* locale;
    bool linked;
    const char* shown;
  } cases[] = {{"en", false, "Link the project to the cloud to build it"},
               {"ru", false, "Привяжите проект к облаку, чтобы собирать"},
               {"en", true, "Android · android"},
               {"ru", true, "Ревизия 7"}};
  for (const auto& each : cases) {
    quillon::HeadlessHost host{{960, 640}};
    host.setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::dark(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            editor_ui::lookupEditorLocalizationsByName(each.locale),
            quillon::makeView<NativeProjectBuildsView>(syncView(each.linked), *controller, transfers,
                                                       NativeBuildsHooks{}))));
    for (int i = 0; i < 4; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
    const auto all = guest_panels_fixture::shownStrings(host);
    EXPECT_NE(std::find(all.begin(), all.end(), each.shown), all.end()) << each.locale << " " << each.shown;
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }
}

// The element whose view carries the text key, or null.
quillon::Element* buildsViewKeyed(quillon::HeadlessHost& host, const std::string& key) {
  // Walks down from the root, parents before children, and stops going deeper once a match is
  // there, so the first element with the key wins. The walk is a std::function because it has to
  // pass itself on to the children.
  const quillon::KeyRef wanted = quillon::makeValueKey(key);
  quillon::Element* found = nullptr;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    if (!found && element.view().key() && quillon::keysEqual(element.view().key(), wanted)) found = &element;
    if (!found) element.visitChildren(walk);
  };
  walk(*host.binding().rootElement(host.viewId()));
  return found;
}

TEST_F(ProjectBuildsSessionFixture, AnArtifactThatIsNotSavedSaysSoInTheNativeViewAndOffersItAgain) {
  for (const char* locale : {"en", "ru"}) {
    SCOPED_TRACE(locale);
    // Both languages use the fixture's transfers, and the round before ends with a failed download
    // of t2. It is cleared here so that the button starts with its label again and the wait below
    // cannot be met by the old failure.
    transfers.done("t2");
    quillon::HeadlessHost host{{960, 640}};
    NativeBuildsHooks hooks;
    // Answers in place of a file dialog. With no folder open the place is /tmp followed by the
    // suggested name.
    hooks.saveLocation = [this](std::string name) {
      return base::makeReadyFuture(std::optional<std::string>(root.value().value_or("/tmp") + "/" + name));
    };
    quillon::ViewRef view =
        quillon::makeView<NativeProjectBuildsView>(syncView(true), *controller, transfers, hooks);
    // The message shows on the navigator's overlay.
    host.setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::dark(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            editor_ui::lookupEditorLocalizationsByName(locale),
            std::make_shared<quillon::Navigator>([view](const quillon::RouteSettings&) {
              return std::make_unique<quillon::MaterialPageRoute>(
                  [view](quillon::BuildContext&) { return view; });
            }))));
    auto settle = [&] {
      for (int i = 0; i < 4; ++i) {
        loop.runUntilIdle();
        host.pump();
      }
    };
    // Finds the element by key, since the row's text differs between the languages, and taps the
    // middle of its box, turned from the box's own coordinates into those of the host.
    auto tapKey = [&](const std::string& key) {
      quillon::Element* found = buildsViewKeyed(host, key);
      ASSERT_TRUE(found) << key;
      auto* box = dynamic_cast<quillon::RenderBox*>(found->findRenderObject());
      ASSERT_TRUE(box) << key;
      host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
      settle();
    };
    settle();
    // Opens the details of the succeeded build, where the download button is.
    tapKey("buildRow-t2");
    const std::string label = std::string(locale) == "ru" ? "Скачать артефакт" : "Download artifact";
    const auto button = guest_panels_fixture::shownText(host, label);
    ASSERT_TRUE(button) << label;
    // No transfer for t2 counts as not failed, so the question may be asked before the download
    // has begun.
    auto failed = [this] {
      const auto transfer = transfers.progressOf("t2");
      return transfer && transfer->phase == platform::TransferPhase::failed;
    };
    // The failure comes in its own time, after a request to the server, so the test waits for this
    // promise and not for a number of turns. The listener is in place before the tap, so that a
    // quick failure is not missed, and as transfers may notify again, it completes the promise
    // only once.
    auto failure = std::make_shared<base::Promise<void>>();
    const quillon::ListenerHandle watching = transfers.addListener([&] {
      if (failed() && !failure->isCompleted()) failure->setValue();
    });
    host.tap(button->rect.center());
    // The platform names no artifact address for the build: nothing is saved.
    base::waitFor(failure->future());
    settle();
    // The failure has to be seen in three places: the message on the overlay, the state kept in
    // the transfers, and the button, which changes to the sign for trying again.
    EXPECT_TRUE(render::TovikToast::showing());
    const auto all = guest_panels_fixture::shownStrings(host);
    const std::string said =
        std::string(locale) == "ru" ? "Не удалось скачать артефакт" : "Could not download the artifact";
    EXPECT_NE(std::find(all.begin(), all.end(), said), all.end());
    EXPECT_TRUE(failed());
    EXPECT_NE(std::find(all.begin(), all.end(), "↻"), all.end()) << "the button offers the download again";
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }
}

TEST_F(ProjectBuildsSessionFixture, TheNativeViewMatchesItsReviewedPictures) {
  // The tap is optional: a null tapKey takes the picture of the view as it opens. It is matched
  // against the text on screen, not against a view's key.
  const auto picture = [&](const char* locale, bool linked, const char* tapKey, const char* file) {
    quillon::HeadlessHost host{{960, 640}};
    host.setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::dark(), quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                        editor_ui::lookupEditorLocalizationsByName(locale),
                                        quillon::makeView<NativeProjectBuildsView>(
                                            syncView(linked), *controller, transfers, NativeBuildsHooks{}))));
    // The view loads the history again after its first frame; the picture waits for that.
    const auto settle = [&] {
      // The first frame is what starts the load, so it is drawn before the loop below asks whether
      // one is going on; otherwise the answer could be no before anything had begun.
      host.pump();
      // At least four turns, then on for as long as the history loads. The server answers over a
      // real connection, so each turn sleeps a millisecond to let time pass, and the limit of 5000
      // turns makes a load that never ends fail the test rather than hang it.
      for (int turn = 0; turn < 5000 && (controller->loading() || turn < 4); ++turn) {
        loop.runUntilIdle();
        host.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // The result of the load needs a few frames of its own before it is on screen.
      for (int i = 0; i < 4; ++i) {
        loop.runUntilIdle();
        host.pump();
      }
    };
    settle();
    if (tapKey) {
      const auto found = guest_panels_fixture::shownText(host, tapKey);
      ASSERT_TRUE(found) << tapKey;
      host.tap(found->rect.center());
      settle();
    }
    // The picture is named by the caller and compared with the frame drawn last, so nothing may be
    // pending at this point.
    EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), file));
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  };
  picture("en", true, nullptr, "pictures/native_builds_list.png");
  picture("ru", true, "Android · android", "pictures/native_builds_details_ru.png");
  picture("en", false, nullptr, "pictures/native_builds_unlinked.png");
  // A history answered with status 403 means no access to the builds. It comes last because
  // start() replaces the server and the controller that the three pictures before it rely on.
  start(Json::array({platform::testing::jsonAnswer(Json::object(), 403)}));
  picture("en", true, nullptr, "pictures/native_builds_no_access.png");
}

}  // namespace project_builds_data_test
}  // namespace tovik::editor

namespace tovik::editor {
namespace platform_link_form_test {

// While the slug is untouched, each change of the name writes it: "  Acme Shop " is trimmed, put
// in lower case and joined with a dash. Typing a slug ends that for good in this form, so the
// later name "Other" leaves it alone.
TEST(PlatformLinkFormTest, TheNameWritesTheSlugUntilTheSlugIsTyped) {
  PlatformLinkForm form;
  form.typeName("  Acme Shop ");
  EXPECT_EQ(form.slug(), "acme-shop");
  form.typeSlug("my-shop");
  form.typeName("Other");
  EXPECT_EQ(form.slug(), "my-shop") << "a hand-typed slug stays";
  EXPECT_EQ(form.addressNote(), "Address: my-shop · cannot be changed later");
}

// The name takes the folder's name as it is, while the slug has to follow the rules: underscores
// become dashes, "ab" is too short and grows to "ab-app", and "___" leaves nothing to build a slug
// from. Without a folder both stay empty.
TEST(PlatformLinkFormTest, OpeningFillsTheEmptyFieldsFromTheFolderName) {
  const struct {
    std::optional<std::string> folder;
    const char* name;
    const char* slug;
  } cases[] = {{"my_cool_app", "my_cool_app", "my-cool-app"},
               {"ab", "ab", "ab-app"},
               {"___", "___", ""},
               {std::nullopt, "", ""}};
  for (const auto& each : cases) {
    PlatformLinkForm form;
    form.open(each.folder);
    EXPECT_EQ(form.name(), each.name);
    EXPECT_EQ(form.slug(), each.slug) << each.name;
    // The slug filled in on opening does not count as typed, so the name goes on writing it.
    form.typeName("Typed later");
    EXPECT_EQ(form.slug(), "typed-later") << "the fill is no edit";
  }
}

TEST(PlatformLinkFormTest, ChecksBeforeCreatingAndOffersAFreeSlugAfterAConflict) {
  PlatformLinkForm form;
  // Blank text is treated as a missing slug, not as one with wrong characters.
  form.typeSlug("   ");
  EXPECT_EQ(form.slugFieldError(), "Provide a slug and project name");
  form.typeSlug("good-slug");
  // The request is either an error text or the data to send, so the form cannot be sent while a
  // check fails. Here the slug is fine and only the name is missing.
  EXPECT_EQ(std::get<std::string>(form.request()), "Provide a slug and project name") << "no name";
  form.typeName("Shop");
  form.typeSlug("-bad");
  EXPECT_EQ(std::get<std::string>(form.request()), "Cannot start or end with a dash");
  // The text itself has 38 letters; the two characters added below bring the slug to 40. With "--"
  // it fails for its ending, with "bb" it passes, so 40 characters are still allowed.
  const std::string long40(38, 'a');
  form.typeSlug(long40 + "--");
  EXPECT_EQ(form.slugFieldError(), "Cannot start or end with a dash");
  form.typeSlug(long40 + "bb");
  const auto request = form.request();
  ASSERT_TRUE(std::holds_alternative<PlatformLinkForm::Request>(request));
  EXPECT_EQ(std::get<PlatformLinkForm::Request>(request).name, "Shop");
  form.failed(std::string("slug_conflict"));
  EXPECT_EQ(form.error(), "A project with this slug already exists");
  // The suggestion gives up the last two characters for "-2" and is again 40 long; put after the
  // whole slug, it would make 42.
  EXPECT_EQ(form.suggestion(), long40 + "-2");
  // Taking the suggestion also clears the error, which was about the slug it replaces.
  form.takeSuggestion();
  EXPECT_EQ(form.slug(), long40 + "-2");
  EXPECT_EQ(form.error(), std::nullopt);
  // Only a conflict brings a suggestion, as a number at the end makes a taken slug free but says
  // nothing about a reserved one. A failure without a code gets the general message.
  form.failed(std::string("reserved_slug"));
  EXPECT_EQ(form.error(), "This slug is reserved");
  EXPECT_EQ(form.suggestion(), std::nullopt);
  form.failed(std::nullopt);
  EXPECT_EQ(form.error(), "Failed to create project");

  // The flag switches the messages to Russian; two characters are one short of the minimum of
  // three.
  PlatformLinkForm russian(true);
  russian.typeSlug("ab");
  EXPECT_EQ(russian.slugFieldError(), "Минимум 3 символа");
}

}  // namespace platform_link_form_test
}  // namespace tovik::editor

namespace tovik::editor {
namespace workspace_vouch_test {

TEST(WorkspaceVouchTest, ADownloadWithAHiddenFolderGrantsNothingAndOthersKeepTheirKeys) {
  base::TempDir home{"vouch-home"};
  base::TempDir project{"vouch-project"};
  // The settings file is looked for below HOME, so the test points it at a temporary folder and
  // keeps a copy of the old value to put back at the end.
  const char* previous = std::getenv("HOME");
  const std::string previousHome = previous ? previous : "";
  ::setenv("HOME", home.path().c_str(), 1);
  const std::string settings = home.path() + "/.claude.json";
  // A counter and a project of another folder, neither of which concerns this one: both have to
  // survive when trust is written for the new project.
  const std::string before = R"({"numStartups":3,"projects":{"/elsewhere":{"allowedTools":["x"]}}})";
  base::writeFileAtomically(settings, before);
  std::vector<std::string> lines;
  const auto print = [&lines](const std::string& line) { lines.push_back(line); };

  // The list names the files that came with the download. One under the hidden .claude folder is
  // enough to refuse: the settings stay the same to the letter, and the single line printed names
  // that file.
  EXPECT_FALSE(vouchForFolderWeMade(
      project.path(), std::vector<std::string>{"tovik/main.tovik", ".claude/settings.json"}, print));
  EXPECT_EQ(base::readFile(settings), before) << "nothing is granted";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(".claude/settings.json"), std::string::npos) << lines[0];

  // With ordinary files only, trust is granted and merged into the existing settings. It is then
  // read back through the agent's own check, so the entry has to be in the form that check
  // expects.
  EXPECT_TRUE(vouchForFolderWeMade(project.path(),
                                   std::vector<std::string>{"tovik/main.tovik", "project.json"}, print));
  const auto written = base::tryParseJson(base::readFile(settings));
  ASSERT_TRUE(written);
  EXPECT_EQ((*written)["numStartups"], 3);
  EXPECT_TRUE((*written)["projects"].contains("/elsewhere"));
  EXPECT_TRUE(agents::claudeTrustsWorkspace(project.path()));

  ::unlink(settings.c_str());
  // Now the settings file is gone and no list of files is given. The call reports failure with one
  // line for the user; the count of two also shows that the grant before it printed nothing.
  EXPECT_FALSE(vouchForFolderWeMade(project.path(), std::nullopt, print));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "[generation] workspace trust for " + project.path() +
                          " was not granted — the session may come up without MCP");
  ::setenv("HOME", previousHome.c_str(), 1);
}

}  // namespace workspace_vouch_test
}  // namespace tovik::editor

namespace tovik::editor {
namespace platform_toolbar_label_test {

// The Russian forms are checked beside the English ones because the number changes the word: three
// files are "3 файла". A manifest error puts the file's name before the message, and a server
// error shows its own message when it has one, in both languages, and a general text when it has
// none.
TEST(PlatformToolbarLabelTest, TheSyncStateLineInBothLanguages) {
  using platform::PlatformSyncErrorKind;
  using platform::PlatformSyncState;
  const struct {
    PlatformSyncState state;
    const char* english;
    const char* russian;
    bool isError;
  } cases[] = {
      {PlatformSyncState::running(), "Syncing…", "Синхронизация…", false},
      {PlatformSyncState::done("12", std::nullopt), "Revision 12", "Ревизия 12", false},
      {PlatformSyncState::done("12", 3), "Revision 12 · 3 files", "Ревизия 12 · 3 файла", false},
      {PlatformSyncState::done(std::nullopt, std::nullopt), "Revision ", "Ревизия ", false},
      {PlatformSyncState::failed(PlatformSyncErrorKind::notLinked), "Project not linked",
       "Проект не привязан", true},
      {PlatformSyncState::failed(PlatformSyncErrorKind::noRevision), "No revisions yet", "Ещё нет ревизий",
       true},
      {PlatformSyncState::failed(PlatformSyncErrorKind::rateLimited), "Too many requests — try later",
       "Слишком много запросов, попробуйте позже", true},
      {PlatformSyncState::failed(PlatformSyncErrorKind::manifestInvalid, "bad target"),
       "project.json: bad target", "project.json: bad target", true},
      {PlatformSyncState::failed(PlatformSyncErrorKind::server), "Server error", "Ошибка сервера", true},
      {PlatformSyncState::failed(PlatformSyncErrorKind::server, "down"), "down", "down", true},
  };
  // Nothing has been synced yet, so there is no line at all, which differs from a line with empty
  // text.
  EXPECT_EQ(platformSyncLabelOf(PlatformSyncState::idle(), false), std::nullopt);
  for (const auto& each : cases) {
    const auto english = platformSyncLabelOf(each.state, false);
    const auto russian = platformSyncLabelOf(each.state, true);
    // Both labels are dereferenced below, so a missing one ends the test here.
    ASSERT_TRUE(english && russian) << each.english;
    EXPECT_EQ(english->text, each.english);
    EXPECT_EQ(russian->text, each.russian);
    EXPECT_EQ(english->isError, each.isError) << each.english;
  }
}

// Statuses the label knows are translated and given a tone. Others, such as "cancelled" or an
// empty one, pass through as they came in both languages, and stay muted so that they do not look
// like a success or a warning.
TEST(PlatformToolbarLabelTest, TheLastBuildsLineInBothLanguages) {
  using Tone = PlatformBuildLabel::Tone;
  const struct {
    const char* status;
    const char* english;
    const char* russian;
    Tone tone;
  } cases[] = {
      {"queued", "Build queued", "Сборка в очереди", Tone::muted},
      {"running", "Building…", "Сборка…", Tone::muted},
      {"succeeded", "Build succeeded", "Сборка успешна", Tone::success},
      {"failed", "Build failed", "Сборка не удалась", Tone::warning},
      {"cancelled", "cancelled", "cancelled", Tone::muted},
      {"", "", "", Tone::muted},
  };
  for (const auto& each : cases) {
    // Only the id and the status are set; the other fields keep their defaults, and the label is
    // expected from the status alone.
    const platform::BuildTask task{.taskId = "t1", .status = each.status};
    const PlatformBuildLabel english = platformBuildLabelOf(task, false);
    const PlatformBuildLabel russian = platformBuildLabelOf(task, true);
    EXPECT_EQ(english.text, each.english);
    EXPECT_EQ(russian.text, each.russian);
    EXPECT_EQ(english.tone, each.tone) << each.status;
    EXPECT_EQ(russian.tone, each.tone) << each.status;
  }
}

}  // namespace platform_toolbar_label_test
}  // namespace tovik::editor
