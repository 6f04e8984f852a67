/*
 * Drives ProjectOpening through its two entrances, the control call that answers with a JSON
 * summary and the link that first asks the person, and checks the project lists it offers. The
 * fixture replaces the window manager, router, question and printing with recorders, so each test
 * reads what was asked, navigated or printed. Two clocks are in play: the loop's fake clock drives
 * the wait for the router, while a separate wall time decides when a link may be claimed again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/project_window_manager.h"
#include "base/async/future_errors.h"
#include "base/files/directory_watch.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/plugin/open_link_confirmation.h"
#include "editor/plugin/project_opening.h"
#include "editor/services/open_claims.h"

namespace tovik::editor {
namespace plugin_project_opening_test {

using namespace std::chrono_literals;

// Opens no real window: it notes the requested paths and answers at once. launch is the project
// this window was started with, and separate says whether another window can be opened.
class RecordingWindows : public app::ProjectWindowManager {
 public:
  std::optional<std::string> launch;
  bool separate = false;
  std::vector<std::string> opened;
  int maximized = 0;
  std::optional<std::string> launchProjectPath() const override { return launch; }
  bool supportsMultipleWindows() const override { return separate; }
  base::Future<void> openProjectWindow(const std::string& path) override {
    opened.push_back(path);
    return base::makeReadyFuture();
  }
  base::Future<void> maximizeCurrentWindow() override {
    ++maximized;
    return base::makeReadyFuture();
  }
};

// Two project folders, the editor's state and service over them, a router that can be switched
// off, and a person who answers link confirmations as told.
class ProjectOpeningTest : public ::testing::Test {
 protected:
  // State is built over history, service over state, and opening over all of them, so the order of
  // these members has to hold. opening comes last and is therefore freed first.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"editor-opening-home"};
  base::TempDir site{"editor-opening-site"};
  base::TempDir plain{"editor-opening-plain"};
  ProjectHistory history{home.file("projects.json")};
  EditorProjectState state{history};
  // The service gets no directory watch, so changes on disk reach the tests only through explicit
  // calls.
  ProjectService service{state, nullptr, [](const std::string&) {},
                         [](const std::string&) -> std::unique_ptr<base::DirectoryWatch> { return nullptr; }};
  RecordingWindows windows;
  // Claims read wall at the time of each call. Adding seconds to wall ages a claim without moving
  // the loop's timers, and advancing clock does not age claims.
  OpenClaims claims{home.file("claims"), [this] { return wall; }};
  std::chrono::system_clock::time_point wall = std::chrono::system_clock::now();
  bool router = true;
  // Counts the router checks, so a test can show that polling has stopped.
  int routerAsked = 0;
  bool confirm = true;
  std::vector<std::string> navigated;
  std::vector<std::string> confirmations;
  std::vector<std::string> printed;
  std::vector<ProjectIndexEntry> indexed;
  std::unique_ptr<ProjectOpening> opening;

  void SetUp() override {
    // app has no kind, and blog repeats the kind of web; projectKinds() is checked against both
    // cases. Only web has an entry of its own.
    base::writeFileAtomically(
        site.file("project.json"),
        R"({"schemaVersion": 1, "entry": "tovik/home.tovik", "configurations": [)"
        R"({"name": "web", "target": "web", "kind": "website", "entry": "tovik/web.tovik"},)"
        R"({"name": "app", "target": "windows"}, {"name": "blog", "target": "web", "kind": "website"}],)"
        R"("brandKit": {"uid": "bk_1234abcd"}})");
    ProjectOpeningHooks hooks;
    hooks.routerExists = [this] {
      ++routerAsked;
      return router;
    };
    hooks.navigate = [this](const std::string& path) { navigated.push_back(path); };
    hooks.confirmOpenLink = [this](const std::string& path) {
      confirmations.push_back(path);
      return base::makeReadyFuture(confirm);
    };
    hooks.print = [this](const std::string& line) { printed.push_back(line); };
    hooks.indexEntries = [this] { return indexed; };
    opening = std::make_unique<ProjectOpening>(
        state, service, history, [this]() -> app::ProjectWindowManager& { return windows; }, claims,
        std::move(hooks));
  }

  // Drains the loop, moves the fake clock once if wait is given, and drains again, so that work
  // behind a timer can finish too. The future should be ready by then; the check reports it when
  // it is not.
  template <class T>
  T settle(base::Future<T> future, base::Duration wait = 0ms) {
    loop.runUntilIdle();
    if (wait > 0ms) clock.advance(wait);
    loop.runUntilIdle();
    EXPECT_TRUE(future.isReady());
    return future.get();
  }
  base::Json open(const std::string& path) {
    base::Json arguments = base::Json::object();
    arguments["path"] = path;
    return settle(opening->openProjectControl(std::move(arguments)));
  }
  // Keeps the order in which the object lists its keys, so comparing the result checks their order
  // as well as their presence.
  std::vector<std::string> keysOf(const base::Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
  }
};

TEST_F(ProjectOpeningTest, ABadPathIsAnsweredWithItsExactError) {
  // Each case pairs with the error at the same position in expected. A missing, empty or
  // non-string path gives one and the same error, and a path that exists but is a file is refused
  // like a missing folder.
  const base::Json cases[] = {
      base::Json::object(),
      base::parseJson(R"({"path": ""})"),
      base::parseJson(R"({"path": 7})"),
      base::parseJson(R"({"path": "relative/site"})"),
      base::parseJson(R"({"path": "/no/such/folder"})"),
      base::Json({{"path", site.file("project.json")}}),
  };
  const std::string expected[] = {"path is required",
                                  "path is required",
                                  "path is required",
                                  "path must be absolute",
                                  "not a directory: /no/such/folder",
                                  "not a directory: " + site.file("project.json")};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const base::Json answer = settle(opening->openProjectControl(cases[i]));
    EXPECT_EQ(answer, base::Json({{"error", expected[i]}})) << cases[i].dump();
  }
  // None of the refused paths may leave a project set.
  EXPECT_EQ(state.projectPath.value(), std::nullopt);
}

TEST_F(ProjectOpeningTest, AGuardedOpenAnswersTheSummaryAndAgainSaysAlreadyOpen) {
  const base::Json first = open(site.path());
  // Compared as a list, so a key that is added, dropped or moved fails here.
  EXPECT_EQ(keysOf(first),
            (std::vector<std::string>{"root", "isProject", "projectName", "entry", "configurations",
                                      "selectedConfiguration", "brandKit", "previewReady", "alreadyOpen"}));
  EXPECT_EQ(first["root"], site.path());
  EXPECT_EQ(first["isProject"], true);
  EXPECT_EQ(first["entry"], "tovik/home.tovik");
  // A configuration's kind is left out of the summary, and entry appears only where the manifest
  // gives one.
  EXPECT_EQ(first["configurations"],
            base::parseJson(R"([{"name": "web", "target": "web", "entry": "tovik/web.tovik"},
      {"name": "app", "target": "windows"}, {"name": "blog", "target": "web"}])"));
  // A kit missing from the library keeps only its uid.
  EXPECT_EQ(first["brandKit"], base::parseJson(R"({"uid": "bk_1234abcd"})"));
  EXPECT_EQ(first["previewReady"], false);
  EXPECT_EQ(first["alreadyOpen"], false);
  EXPECT_EQ(state.projectPath.value(), site.path());
  EXPECT_EQ(navigated, std::vector<std::string>{"/studio"});
  // Kinds come in manifest order without repeats: website from web, app from the entry that names
  // no kind, and nothing new from blog.
  EXPECT_EQ(opening->projectKinds(), (std::vector<std::string>{"website", "app"}));

  // Opening the same folder again is not an error and still navigates, so the studio page is
  // brought up a second time.
  EXPECT_EQ(open(site.path())["alreadyOpen"], true);
  EXPECT_EQ(navigated.size(), 2u);
}

TEST_F(ProjectOpeningTest, APlainFolderOpensWithANoteAndNoManifestKeys) {
  const base::Json answer = open(plain.path());
  // note takes the place of entry, configurations, selectedConfiguration and brandKit, so a caller
  // can tell a plain folder by its keys as well as by isProject.
  EXPECT_EQ(keysOf(answer), (std::vector<std::string>{"root", "isProject", "projectName", "note",
                                                      "previewReady", "alreadyOpen"}));
  EXPECT_EQ(answer["note"], "no project.json — opened as plain folder");
  EXPECT_EQ(answer["isProject"], false);
  EXPECT_TRUE(opening->projectKinds().empty());
}

TEST_F(ProjectOpeningTest, WithoutARouterTheProjectIsSetButTheAnswerSaysItIsNotShown) {
  router = false;
  base::Json arguments = base::Json::object();
  arguments["path"] = site.path();
  base::Future<base::Json> answer = opening->openProjectControl(std::move(arguments));
  loop.runUntilIdle();
  // The open gives up at about two seconds: it is still waiting at 1900 ms and has answered by
  // 2050 ms. The project is set before the wait, so it stays set although the answer is an error.
  clock.advance(1900ms);
  EXPECT_FALSE(answer.isReady());
  clock.advance(150ms);
  loop.runUntilIdle();
  ASSERT_TRUE(answer.isReady());
  EXPECT_EQ(answer.get(),
            base::Json({{"error", "the window did not come up in time — the project is set but not shown"}}));
  EXPECT_EQ(state.projectPath.value(), site.path());
  EXPECT_TRUE(navigated.empty());
}

// The studio frees its opening as it ends, while the loop still turns: an open waiting for the
// router, and a wait for the router alone, end there instead of resuming on the freed opening.
TEST_F(ProjectOpeningTest, WaitsHeldWhenTheOpeningIsFreedRunNoFurther) {
  // With the router off, both calls hang on the poll timer, which is the state the opening is
  // freed in.
  router = false;
  base::Json arguments = base::Json::object();
  arguments["path"] = site.path();
  base::Future<base::Json> answer = opening->openProjectControl(std::move(arguments));
  base::Future<bool> routed = opening->waitForRouter();
  loop.runUntilIdle();
  ASSERT_FALSE(answer.isReady());
  ASSERT_FALSE(routed.isReady());
  opening.reset();
  // The count is taken after the reset and the router is switched on. A wait that wrongly resumed
  // would then raise the count, and could even navigate, instead of just polling on unseen.
  const int askedBefore = routerAsked;
  router = true;
  // One poll interval is enough to make any timer still held come due.
  clock.advance(ProjectOpening::kRouterPoll);
  loop.runUntilIdle();
  EXPECT_EQ(routerAsked, askedBefore) << "a freed opening's hooks were called";
  EXPECT_TRUE(navigated.empty());
  ASSERT_TRUE(routed.isReady());
  // The held calls end with an error, so whoever waits on them is released and does not hang for
  // good.
  EXPECT_THROW(routed.get(), base::BrokenPromise);
  ASSERT_TRUE(answer.isReady());
  EXPECT_THROW(answer.get(), base::BrokenPromise);
}

TEST_F(ProjectOpeningTest, ALinkOpensOnlyOnceConfirmedAndOnlyOnceInTenSeconds) {
  // A declined link has been asked about once and leaves the project unset.
  confirm = false;
  settle(opening->openProjectFromLink(site.path()));
  EXPECT_EQ(confirmations, std::vector<std::string>{site.path()});
  EXPECT_EQ(state.projectPath.value(), std::nullopt);

  confirm = true;
  // Eleven seconds take the link past the ten-second span of its claim, so the same path is asked
  // about again.
  wall += 11s;
  settle(opening->openProjectFromLink(site.path()));
  EXPECT_EQ(state.projectPath.value(), site.path());
  // The same link again at once: the claim refuses it before anyone is asked.
  settle(opening->openProjectFromLink(site.path()));
  // Two questions in all, the declined one and the confirmed one; the repeated link added none.
  EXPECT_EQ(confirmations.size(), 2u);

  // plain has not been used as a link in this test, so no claim can be what stops it. It is passed
  // over because this window was launched with that very project, and neither a question nor a
  // change of project follows.
  windows.launch = plain.path();
  settle(opening->openProjectFromLink(plain.path()));
  EXPECT_EQ(confirmations.size(), 2u);
  EXPECT_EQ(state.projectPath.value(), site.path());
}

TEST_F(ProjectOpeningTest, ALinkToAnotherProjectGoesToANewWindowWhenThereCanBeOne) {
  // A project must already be open here for the link to count as leading to another one.
  open(site.path());
  windows.separate = true;
  // The link goes to a new window, and this window keeps its own project.
  settle(opening->openProjectFromLink(plain.path()));
  EXPECT_EQ(windows.opened, std::vector<std::string>{plain.path()});
  EXPECT_EQ(state.projectPath.value(), site.path());
  // With only one window possible, the same link replaces the open project. The wall time moves on
  // first, or the claim from the last link would refuse it.
  windows.separate = false;
  wall += 11s;
  settle(opening->openProjectFromLink(plain.path()));
  EXPECT_EQ(state.projectPath.value(), plain.path());
  // A link whose open fails is only printed.
  wall += 11s;
  const std::string gone = home.file("gone");
  settle(opening->openProjectFromLink(gone));
  ASSERT_EQ(printed.size(), 1u);
  // The line carries the same error text that the control call answers for a missing folder,
  // behind the link's own prefix and path.
  EXPECT_EQ(printed[0], "[deep link] не открыт " + gone + ": not a directory: " + gone);
}

TEST_F(ProjectOpeningTest, RecentProjectsAreNamedByTheirLastNonEmptyPart) {
  // The rows come back latest first, the reverse of these calls. "/work/trailing/" ends in an
  // empty part, which is skipped, and a path without any slash is its own name.
  history.open("plain-name");
  history.open("/work/trailing/");
  history.open("/work/site");
  const std::vector<RecentProjectInfo> rows = opening->recentProjects();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "site");
  EXPECT_EQ(rows[1].name, "trailing");
  EXPECT_EQ(rows[2].name, "plain-name");
  EXPECT_EQ(rows[2].path, "plain-name");
}

TEST_F(ProjectOpeningTest, IndexedProjectsAreNamedByTheirLabelsAndOnlyThoseOnThisMachineAreKnown) {
  // Every entry gets the same opening time, so order cannot come from it.
  const auto entry = [](std::string path, std::string folder, std::optional<std::string> title,
                        std::optional<std::string> remote, bool missing = false) {
    ProjectIndexEntry made;
    made.path = std::move(path);
    made.folder = std::move(folder);
    made.title = std::move(title);
    made.remoteName = std::move(remote);
    made.missing = missing;
    made.openedAt = EditorTime(std::chrono::milliseconds(1000));
    return made;
  };
  // The rows walk through the naming rule: a title is trimmed and wins, a blank one gives way to
  // the remote name, and with neither the folder is used. The entry marked missing and the one
  // with an empty path have no folder on this machine.
  indexed = {entry("/work/shop", "shop", "  Shop front ", "Cloud shop"),
             entry("/work/blog", "blog", " ", "Cloud blog"),
             entry("/work/gone", "gone", std::nullopt, std::nullopt, true),
             entry("", "cloud-only", "Cloud only", std::nullopt),
             entry("/work/notes", "notes", std::nullopt, std::nullopt)};
  // shop is opened last and so listed first. elsewhere is not in the index and falls back to the
  // last part of its path.
  for (const char* path : {"/work/elsewhere/", "/work/gone", "/work/blog", "/work/shop"}) history.open(path);
  std::vector<std::string> names;
  for (const RecentProjectInfo& row : opening->recentProjects()) names.push_back(row.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Shop front", "Cloud blog", "gone", "elsewhere"}))
      << "a missing entry still names its recent project";
  // This list follows the index, not the history: notes is in it though never opened here,
  // elsewhere is not, and the missing and path-less entries are dropped.
  const std::vector<RecentProjectInfo> known = opening->knownProjects();
  std::vector<std::string> knownRows;
  for (const RecentProjectInfo& row : known) knownRows.push_back(row.path + " " + row.name);
  EXPECT_EQ(knownRows, (std::vector<std::string>{"/work/shop Shop front", "/work/blog Cloud blog",
                                                 "/work/notes notes"}));
  EXPECT_EQ(known[0].time, EditorTime(std::chrono::milliseconds(1000)));
}

TEST(OpenLinkConfirmation, TheQuestionNamesTheFolderInTheStudiosLanguage) {
  // The language part of the tag decides: ru-RU gets the Russian texts, and a language without its
  // own, such as de-DE, gets the English ones.
  const OpenLinkConfirmationTexts russian = openLinkConfirmationTexts("ru-RU", "/home/u/site");
  const OpenLinkConfirmationTexts english = openLinkConfirmationTexts("de-DE", "/home/u/site");
  EXPECT_EQ(russian.open, "Открыть");
  EXPECT_EQ(english.open, "Open");
  // The whole path has to be in the question in both languages, as it tells the person which
  // folder they are agreeing to open.
  EXPECT_NE(russian.message.find("/home/u/site"), std::string::npos);
  EXPECT_NE(english.message.find("/home/u/site"), std::string::npos);
  // Without a studio window there is no one to ask, so the link is declined.
  base::EventLoop loop;
  base::Future<bool> asked = confirmOpenLink("/home/u/site");
  loop.runUntilIdle();
  ASSERT_TRUE(asked.isReady());
  EXPECT_FALSE(asked.get());
}

}  // namespace plugin_project_opening_test
}  // namespace tovik::editor
