/*
 * Tests the service that follows the open project: it sorts file changes into document, asset and
 * ambient streams, loads and saves project.json, and tracks the selected configuration. Most tests
 * use a fake clock and hand changes straight to routeChange, so the quiet periods can be checked
 * to the millisecond. The state object carries the project root, and setting it makes the service
 * load the manifest and open a watch. Failures are reported as printed lines, which the fixture
 * collects. The last test uses a real watch and real timers.
 */
#include "editor/core/project/project_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/async/future_errors.h"
#include "base/files/directory_watch.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"

namespace tovik::editor {
namespace project_service_test {

using namespace std::chrono_literals;

// The path needs a slash, since the part before the last one is created as the folder.
void writeProjectFile(const std::string& path, const std::string& text) {
  base::makeDirectories(path.substr(0, path.rfind('/')));
  base::writeFileAtomically(path, text);
}

// An ordinary modification: the last member, which holds the earlier path of a move, stays empty.
base::DirectoryChange changeOf(const std::string& path) {
  return {path, base::DirectoryChangeKind::modified, false, {}};
}

TEST(ProjectServiceClassification, PathsGoToTheirStreamsByTheirPlaceInTheProject) {
  enum Kind { document, data, ambient, asset, none };
  struct Case {
    std::string relative;
    Kind kind;
  };
  // The place decides before the extension does: en.json under data/strings is ambient, not data,
  // and .tovik files under analyzer, skills or project_templates are not documents. Case counts
  // for .tovik but not for .CSV or .PNG. A segment starting with a dot, in a folder or a file
  // name, rules an image out.
  const Case cases[] = {
      {"tovik/main.tovik", document},
      {"tovik/deep/page.tovik", document},
      {"main.TOVIK", none},
      {"analyzer/rules.tovik", none},
      {"skills/s.tovik", none},
      {"project_templates/t.tovik", none},
      {"data/records/items.json", data},
      {"data/table.CSV", data},
      {"data/strings/ru.arb", ambient},
      {"data/strings/en.json", ambient},
      {"data/theme/theme.json", ambient},
      {"data/fonts/Inter.woff2", ambient},
      {"data/fonts/fonts.json", none},
      {"project.json", ambient},
      {"brandkit.json", ambient},
      {"tovik/images/Logo.PNG", asset},
      {"assets/a.svg", asset},
      {".git/logo.png", none},
      {"tovik/.cache/x.png", none},
      {"tovik/.hidden.png", none},
      {"notes.txt", none},
      {"data/strings/notes.txt", none},
  };
  const std::string root = "/work/p";
  for (const Case& c : cases) {
    const std::string path = root + "/" + c.relative;
    const bool isDocument = ProjectService::isTovikPath(path, root);
    const bool isData = ProjectService::isDataFile(path, root);
    const bool isAmbient = ProjectService::isAmbientPath(path, root);
    const bool isAsset = ProjectService::isAssetPath(path, root);
    EXPECT_EQ(isDocument, c.kind == document) << c.relative;
    EXPECT_EQ(isData, c.kind == data) << c.relative;
    EXPECT_EQ(isAmbient, c.kind == ambient) << c.relative;
    // The asset answer is left unchecked for ambient and document paths, so an overlap there would
    // not fail this test.
    if (c.kind != ambient && c.kind != document) {
      EXPECT_EQ(isAsset, c.kind == asset) << c.relative;
    }
  }
  // The root must match as a whole folder: /work/p.tovik and /work/pq only share its first
  // letters, and the root itself is not ambient.
  EXPECT_FALSE(ProjectService::isTovikPath("/work/p.tovik", root));
  EXPECT_FALSE(ProjectService::isAmbientPath("/work/p", root));
  EXPECT_FALSE(ProjectService::isTovikPath("/work/pq/main.tovik", root));
}

// A project on a fake clock, with its watch opened as the caller says.
class ProjectServiceTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"project-service-home"};
  base::TempDir project{"project-service"};
  // History is built before state, which receives it, and its file lies in a folder outside the
  // project.
  ProjectHistory history{home.file("projects.json")};
  std::vector<std::string> printed;
  EditorProjectState state{history, nullptr, [this](const std::string& line) { printed.push_back(line); }};
  // The default opens a real watch. A test that wants another opener has to assign it before
  // start, which passes it to the service.
  ProjectWatchOpener opener = [](const std::string& root) { return base::DirectoryWatch::open(root); };
  std::unique_ptr<ProjectService> service;
  std::vector<std::vector<std::string>> documents;
  std::vector<std::vector<std::string>> assets;
  int ambient = 0;
  // Declared after the service, so the subscriptions are destroyed before it.
  std::vector<base::StreamSubscription> subscriptions;

  // Creates the service separately from the fixture, so a test can prepare files and the opener
  // first. Each document and asset event is stored as its own list, which lets tests count events
  // as well as paths.
  void start() {
    service = std::make_unique<ProjectService>(
        state, nullptr, [this](const std::string& l) { printed.push_back(l); }, opener);
    subscriptions.push_back(service->tovikFileChanges().listen(
        [this](const InsertionOrderedSet& set) { documents.push_back(set.items()); }));
    subscriptions.push_back(service->assetChanges().listen(
        [this](const InsertionOrderedSet& set) { assets.push_back(set.items()); }));
    subscriptions.push_back(service->ambientChanges().listen([this](const ProjectSignal&) { ++ambient; }));
  }
  // The loop runs until the future is ready, get passes on any failure, and a second run lets
  // follow-up work finish.
  void open(const std::string& root) {
    auto opened = state.setProjectRoot(root);
    loop.runUntilIdle();
    opened.get();
    loop.runUntilIdle();
  }
};

// Each change restarts the quiet period of its stream. The last document change comes at 300 ms,
// so the event is due 400 ms later, at 700. The strings file changed at 150 ms and its stream
// waits 600, so it fires at 750.
TEST_F(ProjectServiceTest, ABurstOfSavesIsOneEventAfterTheQuietPeriodOfItsKind) {
  start();
  open(project.path());
  service->routeChange(changeOf(project.file("tovik/a.tovik")));
  clock.advance(150ms);
  service->routeChange(changeOf(project.file("tovik/b.tovik")));
  service->routeChange(changeOf(project.file("data/strings/ru.arb")));
  clock.advance(150ms);
  service->routeChange(changeOf(project.file("data/records/r.json")));
  service->routeChange(changeOf(project.file("tovik/a.tovik")));
  service->routeChange(changeOf(project.file("tovik/Logo.PNG")));
  clock.advance(399ms);
  EXPECT_TRUE(documents.empty());
  clock.advance(1ms);
  ASSERT_EQ(documents.size(), 1u);
  // Data files travel in the document stream. The set keeps first-seen order, so saving a.tovik
  // again neither repeats nor moves it.
  EXPECT_EQ(documents[0],
            (std::vector<std::string>{project.file("tovik/a.tovik"), project.file("tovik/b.tovik"),
                                      project.file("data/records/r.json")}));
  // Assets are reported relative to the project root, unlike documents, which carry full paths.
  EXPECT_EQ(assets, (std::vector<std::vector<std::string>>{{"tovik/Logo.PNG"}}));
  EXPECT_EQ(ambient, 0);
  clock.advance(49ms);
  EXPECT_EQ(ambient, 0);
  clock.advance(1ms);
  EXPECT_EQ(ambient, 1) << "600 ms after the strings file";
  service->requestPreviewReload();
  // A requested reload is sent at once, without a quiet period, and is marked by an empty set.
  EXPECT_EQ(documents.back(), std::vector<std::string>{});
}

// The first move is an atomic save, whose temporary name is no document, so just the target is
// listed. The second is a real rename and lists both names, the old one first.
TEST_F(ProjectServiceTest, AMoveIsRoutedByBothPathsAndAnOverflowReloadsEverything) {
  start();
  open(project.path());
  service->routeChange({project.file("tovik/main.tovik"), base::DirectoryChangeKind::movedIn, false,
                        project.file("tovik/.main.tovik.tmp")});
  service->routeChange({project.file("tovik/page.tovik"), base::DirectoryChangeKind::movedIn, false,
                        project.file("tovik/old.tovik")});
  clock.advance(400ms);
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0],
            (std::vector<std::string>{project.file("tovik/main.tovik"), project.file("tovik/old.tovik"),
                                      project.file("tovik/page.tovik")}));
  // An overflow names no file, so both the document and the ambient stream must fire.
  service->routeChange({project.path(), base::DirectoryChangeKind::overflowed, true, {}});
  clock.advance(600ms);
  EXPECT_EQ(documents.size(), 2u);
  EXPECT_EQ(ambient, 1);
}

TEST_F(ProjectServiceTest, TheManifestChoosesTheConfigurationAndListenersSeeTheOldSelectionFirst) {
  writeProjectFile(
      project.file("project.json"),
      R"({"entry": "tovik/home.tovik", "configurations": [{"name": "web", "target": "web", "kind": "website"},
                      {"name": "app", "target": "android", "entry": "tovik/app.tovik"}]})");
  writeProjectFile(project.file("tovik/app.tovik"), "Text \"a\"\n");
  // This stored selection names no configuration in the manifest, so the service falls back to the
  // first one, "web".
  writeProjectFile(project.file(".tovik/state.json"), R"({"selectedConfiguration": "gone"})");
  start();
  std::vector<std::optional<std::string>> seenByManifestListener;
  quillon::ListenerHandle listener = service->manifest.addListener(
      [&] { seenByManifestListener.push_back(service->selectedConfigurationName.value()); });
  open(project.path());
  EXPECT_TRUE(service->isProject());
  // The listener ran once and still saw no selection, so the manifest is published before the
  // selection is updated. Listeners depend on that order.
  EXPECT_EQ(seenByManifestListener, std::vector<std::optional<std::string>>{std::nullopt});
  EXPECT_EQ(service->selectedConfigurationName.value(), "web");
  EXPECT_EQ(state.selectedConfiguration, "web");
  // The fallback replaced the stored "gone", so the state now has something to save.
  EXPECT_TRUE(state.savePending());
  ASSERT_TRUE(service->selectedConfiguration());
  EXPECT_EQ(service->selectedConfiguration()->kind, "website");

  // An unknown name is ignored and the current selection stays.
  service->selectConfiguration("unknown");
  EXPECT_EQ(service->selectedConfigurationName.value(), "web");
  service->selectConfigurationFromPreview(std::nullopt);
  service->selectConfigurationFromPreview("app");
  EXPECT_EQ(state.selectedConfiguration, "app");

  // "app" has an entry of its own. "web" has none, so the manifest's entry is tried, and the
  // result is empty because that file is not there.
  auto appEntry = service->resolveEntryPointPath(*service->selectedConfiguration());
  auto webEntry = service->resolveEntryPointPath(service->manifest.value()->configurations.front());
  loop.runUntilIdle();
  EXPECT_EQ(appEntry.get(), project.file("tovik/app.tovik"));
  EXPECT_EQ(webEntry.get(), std::nullopt) << "tovik/home.tovik does not exist";
  EXPECT_EQ(service->projectName(), project.path().substr(project.path().rfind('/') + 1));
}

// With no configurations there is nothing to check the stored name against, so the service reports
// no selection while the state keeps "kept" and schedules no save.
TEST_F(ProjectServiceTest, WithoutConfigurationsTheStoredSelectionStaysAndBrokenManifestsSaySo) {
  writeProjectFile(project.file("project.json"), R"({"title": "x"})");
  writeProjectFile(project.file(".tovik/state.json"), R"({"selectedConfiguration": "kept"})");
  start();
  open(project.path());
  EXPECT_TRUE(service->isProject());
  EXPECT_EQ(service->selectedConfigurationName.value(), std::nullopt);
  EXPECT_EQ(state.selectedConfiguration, "kept");
  EXPECT_FALSE(state.savePending());
  writeProjectFile(project.file("project.json"), R"({"configurations": 3})");
  auto reloaded = service->reload();
  loop.runUntilIdle();
  reloaded.get();
  EXPECT_FALSE(service->isProject());
  ASSERT_FALSE(printed.empty());
  // rfind with start position 0 can only match at the beginning, so this tests for a prefix and
  // leaves the parser's wording open.
  EXPECT_EQ(printed.back().rfind("[ProjectService] Failed to load " + project.file("project.json") + ": ", 0),
            0u)
      << printed.back();
  base::removePath(project.file("project.json"));
  printed.clear();
  auto missing = service->reload();
  loop.runUntilIdle();
  missing.get();
  // A missing manifest just means the folder is not a project, so nothing is printed, unlike a
  // broken one.
  EXPECT_TRUE(printed.empty());
  EXPECT_FALSE(service->isProject());
}

TEST_F(ProjectServiceTest, SavingWritesTheManifestAndAWatchThatCannotStartSaysSo) {
  // Assigned before start, so the service gets an opener that throws. Opening the project must
  // still succeed and leave a printed line.
  opener = [](const std::string&) -> std::unique_ptr<base::DirectoryWatch> {
    throw std::runtime_error("no watches left");
  };
  start();
  open(project.path());
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back(), "[ProjectService] Failed to watch \"" + project.path() + "\": no watches left");
  project::ProjectManifest manifest;
  manifest.title = "Saved";
  auto saved = service->save(manifest);
  loop.runUntilIdle();
  saved.get();
  // Saving also publishes the manifest in memory, with no reload needed.
  EXPECT_EQ(service->manifest.value()->title, "Saved");
  const std::string text = base::readFile(project.file("project.json"));
  EXPECT_EQ(text.back(), '\n');
  // The file is indented by two spaces and, as checked above, ends with a newline.
  EXPECT_NE(text.find("  \"title\": \"Saved\""), std::string::npos);
}

// The studio drops its project service as it ends, while the loop still turns: a reload still
// reading the manifest ends there instead of resuming on the freed service.
TEST_F(ProjectServiceTest, AReloadStillReadingWhenTheServiceIsDroppedRunsNoFurther) {
  writeProjectFile(project.file("project.json"), R"({"title": "Read"})");
  start();
  open(project.path());
  auto reloaded = service->reload();
  // The loop has not run since the call, so the reload is still waiting when the service goes
  // away.
  ASSERT_FALSE(reloaded.isReady());
  // The subscriptions belong to the service's streams, so they are dropped before it.
  subscriptions.clear();
  service.reset();
  loop.runUntilIdle();
  ASSERT_TRUE(reloaded.isReady());
  // The caller is told through a broken promise instead of waiting forever.
  EXPECT_THROW(reloaded.get(), base::BrokenPromise);
}

TEST_F(ProjectServiceTest, SpecialOrLinkedOutManifestsAreSkippedWithAReasonAndNeverWrittenThrough) {
  base::TempDir canary{"project-service-canary"};
  base::writeFileAtomically(canary.file("project.json"), R"({"title": "elsewhere"})");
  start();
  // A plain read would block on the pipe, as it has no writer, and would never reach the end of
  // /dev/zero. The third manifest is an ordinary file reached through a link that leaves the
  // project. An ASSERT inside a lambda leaves just the lambda, not the test.
  const std::function<void()> manifests[] = {
      [&] { ASSERT_EQ(::mkfifo(project.file("project.json").c_str(), 0600), 0); },
      [&] { ASSERT_EQ(::symlink("/dev/zero", project.file("project.json").c_str()), 0); },
      [&] {
        ASSERT_EQ(::symlink(canary.file("project.json").c_str(), project.file("project.json").c_str()), 0);
      },
  };
  for (const auto& make : manifests) {
    // mkfifo and symlink both fail on an existing path, so the previous manifest is removed first.
    base::removeAll(project.file("project.json"));
    make();
    printed.clear();
    open(project.path());
    EXPECT_FALSE(service->isProject());
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(
        printed.back().rfind("[ProjectService] Failed to load " + project.file("project.json") + ": ", 0), 0u)
        << printed.back();
  }
  // The last printed line belongs to the link that leads outside, the final case of the loop.
  EXPECT_NE(printed.back().find("leads out of the project"), std::string::npos) << printed.back();
  project::ProjectManifest manifest;
  manifest.title = "Saved";
  auto saved = service->save(manifest);
  loop.runUntilIdle();
  // Saving refuses the same link: the error arrives through the future, and the file it points to
  // keeps its text.
  EXPECT_THROW(saved.get(), base::FileError);
  EXPECT_EQ(base::readFile(canary.file("project.json")), R"({"title": "elsewhere"})");
}

TEST(ProjectServiceName, TheLastNonEmptySegmentOfTheRoot) {
  // Both kinds of slash separate segments and trailing ones are ignored. A root with no segment at
  // all has no name.
  const std::pair<std::string, std::optional<std::string>> cases[] = {{"/work/shop/", "shop"},
                                                                      {"C:\\Work\\Shop\\", "Shop"},
                                                                      {"/", std::nullopt},
                                                                      {"plain", "plain"},
                                                                      {"", std::nullopt}};
  for (const auto& [root, name] : cases) EXPECT_EQ(ProjectService::projectNameOf(root), name) << root;
}

// The studio's own watch on a real folder, with real timers.
TEST(ProjectServiceWatch, RealChangesReachTheRightStreamsWithTheRightSets) {
  base::EventLoop loop;
  base::TempDir home{"project-watch-home"};
  base::TempDir project{"project-watch"};
  writeProjectFile(project.file("tovik/main.tovik"), "Text \"a\"\n");
  base::makeDirectories(project.file(".git"));
  ProjectHistory history{home.file("projects.json")};
  EditorProjectState state{history};
  ProjectService service(state, nullptr, [](const std::string&) {});
  std::vector<std::string> documents;
  std::vector<std::string> assets;
  int ambient = 0;
  // Events are joined into one list, because with real timers the changes may arrive in one batch
  // or several.
  base::StreamSubscription a = service.tovikFileChanges().listen(
      [&](const InsertionOrderedSet& set) { documents.insert(documents.end(), set.begin(), set.end()); });
  base::StreamSubscription b = service.assetChanges().listen(
      [&](const InsertionOrderedSet& set) { assets.insert(assets.end(), set.begin(), set.end()); });
  base::StreamSubscription c = service.ambientChanges().listen([&](const ProjectSignal&) { ++ambient; });
  auto opened = state.setProjectRoot(project.path());
  loop.runUntilIdle();
  // The changes below must not start before the watch is running, or they could be missed.
  ASSERT_TRUE(service.watching());

  base::writeFileAtomically(project.file("tovik/main.tovik"), "Text \"b\"\n");
  // The folder is new, so its file is reported only if the watch also covers folders made after it
  // started.
  base::makeDirectories(project.file("tovik/pages"));
  base::writeFileAtomically(project.file("tovik/pages/new.tovik"), "Text \"c\"\n");
  writeProjectFile(project.file("data/strings/ru.arb"), "{}");
  writeProjectFile(project.file("tovik/images/Logo.PNG"), "png");
  writeProjectFile(project.file(".git/logo.png"), "png");
  const auto settled = [&] { return ambient > 0 && assets.size() >= 1 && documents.size() >= 2; };
  // Runs the loop in slices of 10 ms, at most 300 of them, about three seconds, and stops early
  // once all three streams have delivered. The timer is what makes run return.
  for (int i = 0; i < 300 && !settled(); ++i) {
    base::EventLoop* target = &loop;
    loop.startTimer(10ms, [target] { target->stop(); });
    loop.run();
  }
  // One file may be reported more than once, so the list is sorted and duplicates are removed
  // before comparing.
  std::sort(documents.begin(), documents.end());
  documents.erase(std::unique(documents.begin(), documents.end()), documents.end());
  EXPECT_EQ(documents, (std::vector<std::string>{project.file("tovik/main.tovik"),
                                                 project.file("tovik/pages/new.tovik")}));
  // Compared without removing duplicates: the image must be reported once, and the one under .git
  // not at all.
  EXPECT_EQ(assets, std::vector<std::string>{"tovik/images/Logo.PNG"});
  EXPECT_GE(ambient, 1);
}

}  // namespace project_service_test
}  // namespace tovik::editor
