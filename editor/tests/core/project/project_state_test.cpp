/*
 * Drives an EditorProjectState through opening, saving and switching projects in real temporary
 * folders, then checks the files, printed lines and history that result. Time is in the tests'
 * hands: open() runs the loop until it is idle and takes the result, while a timed save comes due
 * only when a test advances the fake clock. State files are planted before open() to see how they
 * load, and compared with golden texts after a save. Two tests do without the fixture: the cleanup
 * of leftovers across a whole project, and the JSON text built for a new one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/abandoned_temporaries.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"

namespace tovik::editor {
namespace project_state_test {

using namespace std::chrono_literals;

std::string golden(const std::string& name) {
  return base::readFile(std::string(TOVIK_TEST_DATA_DIR) + "/" + name);
}

// A project folder, a history file and a state whose writes are counted.
class EditorProjectStateTest : public ::testing::Test {
 protected:
  // The order of these members matters. They are initialised from top to bottom, and loop takes
  // clock, history takes a path in home, and state takes history and files. They are destroyed in
  // reverse, so state goes before the things it was given.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"editor-state-home"};
  base::TempDir project{"editor-state-project"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  int writes = 0;
  bool failWrites = false;
  std::vector<std::string> printed;
  std::shared_ptr<LocalEditorFileSystem> files =
      std::make_shared<LocalEditorFileSystem>(base::AtomicWriteOptions{[this](const std::string&) {
        // Counted before the throw, so a write that fails still adds one to writes.
        ++writes;
        if (failWrites) throw std::runtime_error("interrupted");
      }});
  EditorProjectState state{history, files, [this](const std::string& line) { printed.push_back(line); }};

  std::string stateFile() const { return project.file(".tovik/state.json"); }
  // The ready check stands before get(), so an open that needs more than an idle loop fails here.
  // ASSERT_TRUE leaves only this helper, so the calling test goes on after such a failure.
  void open(const std::string& root) {
    auto opened = state.setProjectRoot(root);
    loop.runUntilIdle();
    ASSERT_TRUE(opened.isReady());
    opened.get();
  }
  // Writes past the fixture's files object, so planting a file neither adds to writes nor fails
  // under failWrites. The folder is made first because a test may plant a state before the project
  // was ever opened.
  void storeState(const std::string& text) {
    base::makeDirectories(project.file(".tovik"));
    base::writeFileAtomically(stateFile(), text);
  }
};

TEST_F(EditorProjectStateTest, AFolderWithoutStateGetsItsFolderAndASaveWritesEveryKey) {
  open(project.path());
  EXPECT_TRUE(base::isDirectory(project.file(".tovik")));
  EXPECT_FALSE(base::pathExists(stateFile()));
  EXPECT_TRUE(state.loaded.value());
  EXPECT_EQ(state.projectPath.value(), project.path());
  auto saved = state.saveNow();
  loop.runUntilIdle();
  saved.get();
  EXPECT_EQ(base::readFile(stateFile()), golden("state_defaults.json"));
  // No test code adds the path to the history; opening the root does.
  EXPECT_EQ(history.paths(), std::vector<std::string>{project.path()});
}

TEST_F(EditorProjectStateTest, AStoredStateReadsBackAbsoluteAndSavesByteForByte) {
  storeState(golden("state_full.json"));
  open(project.path());
  EXPECT_EQ(state.expandedPaths.items(), (std::vector<std::string>{project.path(), project.file("tovik")}));
  EXPECT_EQ(state.selectedFile, project.file("tovik/main.tovik"));
  EXPECT_EQ(state.openTabs,
            (std::vector<std::string>{project.file("tovik/main.tovik"), project.file("tovik/other.tovik")}));
  EXPECT_EQ(state.activeTabIndex, 1);
  ASSERT_TRUE(state.scrollTopLines.find(project.file("tovik/main.tovik")));
  EXPECT_EQ(*state.scrollTopLines.find(project.file("tovik/main.tovik")), 12);
  EXPECT_EQ(state.previewCustomWidth, 390.0);
  EXPECT_EQ(state.previewBrightness, "light");
  EXPECT_TRUE(state.gitOfferShown);
  // Nothing was changed since loading, so the save has to undo the load exactly, down to key
  // order, spacing and the stored form of the paths.
  auto saved = state.saveNow();
  loop.runUntilIdle();
  saved.get();
  EXPECT_EQ(base::readFile(stateFile()), golden("state_full.json"));
}

TEST_F(EditorProjectStateTest, MissingKeysTakeDefaultsAndNumbersAreReadLoosely) {
  // The first tab is relative and the second absolute, and both are normalised: a//b/../c.tovik
  // becomes a/c.tovik, and x/./y becomes x/y, each below the project. The whole number 390 is
  // accepted for a fractional width.
  storeState(R"({"openTabs": ["a//b/../c.tovik", ")" + project.path() +
             R"(/x/./y"], "previewCustomWidth": 390,
                 "scrollTopLines": {"a.tovik": 3.9}, "selectedFile": null})");
  open(project.path());
  EXPECT_EQ(state.openTabs, (std::vector<std::string>{project.file("a/c.tovik"), project.file("x/y")}));
  // A missing index gives -1 even though two tabs were loaded; it is not moved to the first tab.
  EXPECT_EQ(state.activeTabIndex, -1);
  EXPECT_EQ(state.previewBrightness, "dark");
  ASSERT_TRUE(state.previewCustomWidth);
  EXPECT_EQ(*state.previewCustomWidth, 390.0);
  // 3.9 is cut to 3; rounding would give 4.
  EXPECT_EQ(*state.scrollTopLines.find(project.file("a.tovik")), 3);
  EXPECT_EQ(state.selectedFile, std::nullopt);
  // Loose numbers, a null and missing keys do not count as corruption, so no line is printed.
  EXPECT_TRUE(printed.empty());
}

TEST_F(EditorProjectStateTest, BrokenFilesResetEveryFieldAndSayTheFileIsCorrupted) {
  // One way to be broken per entry: text cut short, a root that is not an object, a wrong element
  // type, a fractional index, a string for a number, a boolean for a string, a string for a list,
  // and bytes that cannot occur in UTF-8. The index 1.0 is refused although a scroll line of 3.9
  // is accepted.
  const std::string cases[] = {
      R"({"openTabs": ["a"], "activeTabIndex": 0, "previewLandscape")",
      R"(["tovik/main.tovik"])",
      R"({"openTabs": [3]})",
      R"({"openTabs": ["a"], "activeTabIndex": 1.0})",
      R"({"scrollTopLines": {"a": "3"}})",
      R"({"previewBrightness": false})",
      R"({"expandedPaths": "tovik"})",
      "\xff\xfe",
  };
  for (const std::string& text : cases) {
    // Planted so that the checks below can tell a reset from fields merely left alone. Where
    // openTabs is valid and a later key is not, the tab "a" must not survive either: a file loads
    // whole or not at all.
    state.openTabs = {"stale"};
    state.gitOfferShown = true;
    printed.clear();
    storeState(text);
    open(project.path());
    EXPECT_TRUE(state.openTabs.empty()) << text;
    EXPECT_FALSE(state.gitOfferShown) << text;
    EXPECT_EQ(state.activeTabIndex, -1) << text;
    ASSERT_EQ(printed.size(), 1u) << text;
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // reason after it free.
    EXPECT_EQ(printed[0].rfind("[EditorProjectState] Corrupted state.json, starting fresh: ", 0), 0u)
        << printed[0];
    EXPECT_EQ(base::readFile(stateFile()), text) << "the broken file stays until the next save";
  }
}

TEST_F(EditorProjectStateTest, PathsOutsideTheProjectAreDroppedAndTheActiveTabFollowsItsFile) {
  base::TempDir canary{"editor-state-canary"};
  base::writeFileAtomically(canary.file("secret.tovik"), "secret");
  // By its name this path lies in the project; only following the link shows that it leads out.
  ASSERT_EQ(::symlink(canary.file("secret.tovik").c_str(), project.file("linked.tovik").c_str()), 0);
  // Three ways out: climbing with "..", an absolute path, and a link inside the project.
  const std::string outside[] = {"../" + base::fileName(canary.path()) + "/secret.tovik",
                                 canary.file("secret.tovik"), "linked.tovik"};
  // With a at 0, the outside tabs at 1 to 3 and b at 4, an active index of 4 means b, which stands
  // at 1 once the three are gone. An index of 2 means a dropped tab, so it falls back to 0, and 0
  // stays on a.
  struct Case {
    std::int64_t active;
    std::int64_t expected;
  };
  // Tabs: a, three outside ones, b. The active index is that of the same file afterwards, or 0.
  for (const Case& c : {Case{0, 0}, Case{4, 1}, Case{2, 0}}) {
    printed.clear();
    base::Json tabs = base::Json::array({"a.tovik"});
    for (const std::string& path : outside) tabs.push_back(path);
    tabs.push_back("b.tovik");
    // An outside path goes into every field that holds paths, next to valid entries in the lists,
    // so that dropping one must not cost its neighbours.
    base::Json stored = {{"openTabs", tabs},
                         {"activeTabIndex", c.active},
                         {"selectedFile", outside[0]},
                         {"expandedPaths", {"", outside[1]}},
                         {"scrollTopLines", {{outside[2], 4}, {"a.tovik", 2}}}};
    storeState(stored.dump());
    open(project.path());
    EXPECT_EQ(state.openTabs, (std::vector<std::string>{project.file("a.tovik"), project.file("b.tovik")}));
    EXPECT_EQ(state.activeTabIndex, c.expected) << c.active;
    EXPECT_EQ(state.selectedFile, std::nullopt);
    // The stored empty string stands for the project root and comes back as its full path.
    EXPECT_EQ(state.expandedPaths.items(), std::vector<std::string>{project.path()});
    EXPECT_FALSE(state.scrollTopLines.find(project.file("linked.tovik")));
    // Six entries are dropped in each round, three of them tabs, yet they share one printed line.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find("Ignored paths outside the project"), std::string::npos) << printed[0];
  }
}

TEST_F(EditorProjectStateTest, AStateFolderOrFileLinkedOutIsNeitherReadNorWritten) {
  base::TempDir canary{"editor-state-canary"};
  // Valid state with recognisable values: had it been read through the link, editorMode would be
  // "design" and not empty.
  const std::string canaryState = R"({"openTabs": ["/etc/passwd"], "editorMode": "design"})";
  base::writeFileAtomically(canary.file("state.json"), canaryState);
  base::writeFileAtomically(canary.file("bashrc"), "export PATH\n");
  const auto linkStateFolder = [&] {
    ASSERT_EQ(::symlink(canary.path().c_str(), project.file(".tovik").c_str()), 0);
  };
  const auto linkStateFile = [&] {
    base::makeDirectories(project.file(".tovik"));
    ASSERT_EQ(::symlink(canary.file("bashrc").c_str(), stateFile().c_str()), 0);
  };
  // The two lambdas have different types, and a braced list needs one, hence the std::function
  // wrappers.
  for (const auto& link : {std::function<void()>(linkStateFolder), std::function<void()>(linkStateFile)}) {
    // In the second round this is still the link to the canary folder. Only the link may go: were
    // it followed, the canary's files would be missing in the checks below.
    base::removeAll(project.file(".tovik"));
    printed.clear();
    link();
    open(project.path());
    EXPECT_FALSE(state.persistenceEnabled());
    EXPECT_TRUE(state.openTabs.empty());
    EXPECT_EQ(state.editorMode, std::nullopt);
    // A real change and both kinds of save, so there is something to write if saving were still
    // on. The future must still finish without an error.
    state.editorMode = "dev";
    state.scheduleSave();
    auto saved = state.saveNow();
    loop.runUntilIdle();
    saved.get();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find("leads out of the project"), std::string::npos) << printed[0];
    EXPECT_EQ(base::readFile(canary.file("state.json")), canaryState);
    EXPECT_EQ(base::readFile(canary.file("bashrc")), "export PATH\n");
    // Still just the two files planted above, so no temporary file was left behind in the linked
    // folder either.
    EXPECT_EQ(base::listDirectory(canary.path()).size(), 2u);
  }
}

TEST_F(EditorProjectStateTest, OpeningRemovesTemporaryFilesOfSavesThatDied) {
  storeState(R"({"editorMode": "design"})");
  // No process can have this id, so its writes ended without their rename.
  const std::string dead = ".state.json.tmp-999999999-00000000deadbeef";
  // One leftover lies beside the state file and one in the project root; opening has to clear both
  // and still load the finished state.json.
  base::writeFileAtomically(project.file(".tovik/" + dead), "{\"editorMode\": ");
  base::writeFileAtomically(project.file(".project.json.tmp-999999999-0123456789abcdef"), "{");
  open(project.path());
  EXPECT_EQ(state.editorMode, "design");
  EXPECT_FALSE(base::pathExists(project.file(".tovik/" + dead)));
  EXPECT_FALSE(base::pathExists(project.file(".project.json.tmp-999999999-0123456789abcdef")));
}

// The leftovers of saves that died go from every folder of the project, however deep; a save still
// running keeps its file, and so does a file of the person's that only looks like one.
TEST(AbandonedTemporaries, GoFromEveryFolderOfTheProject) {
  base::EventLoop loop;
  base::TempDir project{"editor-leftovers"};
  const std::string dead = project.file("pages/deep/.main.tovik.tmp-999999999-0123456789abcdef");
  // The id in the name is this test's own process, which is alive, so the file counts as belonging
  // to a running save.
  const std::string running = project.file("pages/.main.tovik.tmp-" + std::to_string(::getpid()) + "-0123456789abcdef");
  const std::string own = project.file("pages/notes.tmp-1");
  for (const std::string& path : {dead, running, own}) {
    base::makeDirectories(base::parentPath(path));
    base::writeFileAtomically(path, "{");
  }
  base::Future<void> removed = removeAbandonedTemporariesUnder(project.path());
  // This loop runs on real time, so the wait polls it. The limit of 30 seconds turns a removal
  // that never finishes into a failed check instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!removed.isReady() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
    loop.runUntilIdle();
  }
  ASSERT_TRUE(removed.isReady());
  EXPECT_FALSE(base::pathExists(dead));
  EXPECT_TRUE(base::pathExists(running));
  EXPECT_TRUE(base::pathExists(own));
}

TEST_F(EditorProjectStateTest, TenRequestsWriteOnceASecondAfterTheLastAndSaveNowWritesAtOnce) {
  open(project.path());
  // The requests fall at 0, 90, up to 810 ms, and the loop ends at 900. Each one restarts the
  // wait, so the write is due at 1810: 909 ms more reaches 1809 with nothing written, and the last
  // millisecond brings it. A wait counted from the first request would have written at 1000.
  for (int i = 0; i < 10; ++i) {
    state.activeTabIndex = i;
    state.scheduleSave();
    clock.advance(90ms);
  }
  EXPECT_EQ(writes, 0);
  clock.advance(909ms);
  EXPECT_EQ(writes, 0);
  clock.advance(1ms);
  EXPECT_EQ(writes, 1);
  // The one write carries the value of the last request, not of the first.
  EXPECT_NE(base::readFile(stateFile()).find("\"activeTabIndex\": 9"), std::string::npos);
  state.scheduleSave();
  auto now = state.saveNow();
  loop.runUntilIdle();
  EXPECT_EQ(writes, 2);
  // Long enough for the timed request made before saveNow to have come due.
  clock.advance(2s);
  EXPECT_EQ(writes, 2) << "saveNow cancels the timed write";
}

TEST_F(EditorProjectStateTest, ASwitchMidWaitWritesThePendingChangeToTheOldProjectOnly) {
  base::TempDir other("editor-state-other");
  open(project.path());
  state.editorMode = "dev";
  state.scheduleSave();
  // Half of the one-second wait, so the change is still unsaved when the project switches.
  clock.advance(500ms);
  open(other.path());
  EXPECT_NE(base::readFile(stateFile()).find("\"editorMode\": \"dev\""), std::string::npos);
  EXPECT_EQ(state.editorMode, std::nullopt) << "the new project starts from its own state";
  // Passes the time at which the old request was due; it must not fire against the new project.
  clock.advance(2s);
  EXPECT_FALSE(base::pathExists(other.file(".tovik/state.json")));
  // The project opened last comes first.
  EXPECT_EQ(history.paths(), (std::vector<std::string>{other.path(), project.path()}));
}

TEST_F(EditorProjectStateTest, AnInterruptedWriteKeepsTheOldFileAndTurnsSavingOffWithOneLine) {
  storeState(golden("state_full.json"));
  open(project.path());
  failWrites = true;
  state.editorMode = "dev";
  auto failed = state.saveNow();
  loop.runUntilIdle();
  // The failure does not travel through the future; it shows only as the printed line and as
  // saving turned off.
  EXPECT_NO_THROW(failed.get());
  EXPECT_EQ(base::readFile(stateFile()), golden("state_full.json"));
  EXPECT_FALSE(state.persistenceEnabled());
  ASSERT_EQ(printed.size(), 1u);
  state.scheduleSave();
  auto again = state.saveNow();
  loop.runUntilIdle();
  clock.advance(2s);
  // The one write is the failed attempt. With saving off, neither the timed nor the immediate
  // request tries again or prints a second line.
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(printed.size(), 1u);
  failWrites = false;
  open(project.path());
  EXPECT_TRUE(state.persistenceEnabled()) << "opening the project again turns saving back on";
}

TEST_F(EditorProjectStateTest, TheFirstListenerHearsTheOpenRootAndALaterOneOnlyNewRoots) {
  base::TempDir other("editor-state-stream");
  // Opened before anyone listens, so this root can reach a listener only if the stream keeps it
  // for the first one.
  open(project.path());
  std::vector<std::optional<std::string>> first;
  std::vector<std::optional<std::string>> second;
  base::StreamSubscription a = state.projectPathStream().listen(
      [&](const std::optional<std::string>& root) { first.push_back(root); });
  base::StreamSubscription b = state.projectPathStream().listen(
      [&](const std::optional<std::string>& root) { second.push_back(root); });
  // Both listeners are in place by now, so both hear this root, while the earlier one went to the
  // first alone.
  open(other.path());
  EXPECT_EQ(first, (std::vector<std::optional<std::string>>{project.path(), other.path()}));
  EXPECT_EQ(second, (std::vector<std::optional<std::string>>{other.path()}));
}

TEST_F(EditorProjectStateTest, AMissingFolderIsForgottenAndAnEmptyRootTouchesNothing) {
  // A folder below a plain file can never be made.
  base::writeFileAtomically(project.file("plain"), "x");
  const std::string missingFolder = project.file("plain/gone");
  // Entered by hand, so that the empty history below proves a removal and not just that nothing
  // was added.
  history.open(missingFolder);
  auto missing = state.setProjectRoot(missingFolder);
  loop.runUntilIdle();
  missing.get();
  EXPECT_TRUE(history.paths().empty());
  EXPECT_FALSE(state.persistenceEnabled());
  auto empty = state.setProjectRoot("");
  loop.runUntilIdle();
  empty.get();
  state.scheduleSave();
  EXPECT_FALSE(state.savePending());
  // The path is relative to the working directory, which is where a state folder would land if it
  // were joined to an empty root.
  EXPECT_FALSE(base::pathExists(".tovik"));
}

TEST(EditorProjectStateInitial, WebsiteEntriesInASubFolderAndPlainEntries) {
  EXPECT_EQ(EditorProjectState::initialStateJson("website", "site", "tovik/pages/home.tovik"),
            golden("initial_state_website.json"));
  EXPECT_EQ(EditorProjectState::initialStateJson(std::nullopt, std::nullopt, "main.tovik"),
            golden("initial_state_app.json"));
  // An entry directly in the project folder leaves only the root expanded, stored as an empty
  // string; the leading slash adds no folder of its own.
  EXPECT_NE(EditorProjectState::initialStateJson("app", "a", "/main.tovik")
                .find("\"expandedPaths\": [\n    \"\"\n  ]"),
            std::string::npos);
  EXPECT_NE(EditorProjectState::initialStateJson("app", "a", "x.tovik").find("iPhone 15 Pro"),
            std::string::npos);
}

}  // namespace project_state_test
}  // namespace tovik::editor
