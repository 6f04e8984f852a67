/*
 * Checks two controllers by calling them and counting what their listeners hear. The state
 * controller passes named actions and file changes on to callbacks that a code editor installs,
 * and sends the folder its picker returns to an open function. The shell controller opens project
 * folders, tracks the current file with its content and stores the last folder in preferences.
 * Work that finishes through futures is driven by an event loop over a fake clock, so a test runs
 * the loop until idle before it looks at the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/editor_state/editor_state_controller.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/shell/editor_shell/editor_shell_controller.h"
#include "render/components/storage/tovik_session_storage.h"

namespace tovik::editor {
namespace editor_state_controller_test {

// A state controller whose folder picker answers what the test says.
class EditorStateControllerTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::optional<std::string> pickerAnswer;
  std::vector<std::string> opened;
  int notifications = 0;
  // The callbacks read and write the fixture's members when they are called, so a test can change
  // pickerAnswer between two openings.
  EditorStateController controller{
      [this] {
        return base::makeReadyFuture(std::optional<std::string>(pickerAnswer));
      },
      std::make_shared<AnalysisNotifier>(nullptr),
      [this](const std::string& folder) {
        opened.push_back(folder);
        return base::makeReadyFuture();
      }};
  // Declared last so that it is destroyed first, while the controller it is registered with still
  // exists.
  quillon::ListenerHandle listener = controller.addListener([this] { ++notifications; });
};

TEST_F(EditorStateControllerTest, EditorActionsAreHandledEvenWithoutACodeEditor) {
  // The action counts as handled although no closeTabRequest is installed yet; the return value
  // does not say that a tab was closed.
  EXPECT_TRUE(controller.handleAction("editor:close-tab"));
  EXPECT_FALSE(controller.handleAction("editor:save"));
  EXPECT_FALSE(controller.handleAction("mode:designer"));
  int closed = 0;
  controller.closeTabRequest = [&] { ++closed; };
  EXPECT_TRUE(controller.handleAction("editor:close-tab"));
  EXPECT_EQ(closed, 1);
  // Clearing drops the installed callback, so the direct call that follows has nothing to run and
  // the count stays at 1.
  controller.clearEditorOperations();
  controller.closeCurrentTab();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(notifications, 0);
}

TEST_F(EditorStateControllerTest, ACancelledPickerOpensNothingAndTellsNobody) {
  // The action is handled as soon as the picker is asked; its empty answer arrives later and does
  // not change the result.
  EXPECT_TRUE(controller.handleAction("editor:open-folder"));
  loop.runUntilIdle();
  // An empty path is treated like no answer at all.
  pickerAnswer = "";
  (void)controller.openFolder();
  loop.runUntilIdle();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(notifications, 0);
  pickerAnswer = "/work/p";
  EXPECT_TRUE(controller.handleAction("editor:open-folder"));
  loop.runUntilIdle();
  EXPECT_EQ(opened, std::vector<std::string>{"/work/p"});
  EXPECT_EQ(notifications, 1);
}

TEST_F(EditorStateControllerTest, FileChangesReachTheInstalledEditorOnly) {
  // With no editor installed the message is dropped and not kept for later: "seen" below holds one
  // deletion although two were announced.
  controller.notifyFileDeleted("/a");
  std::vector<std::string> seen;
  controller.onFileDeleted = [&](const std::string& path) { seen.push_back("deleted " + path); };
  controller.onFileRenamed = [&](const std::string& from, const std::string& to) {
    seen.push_back("renamed " + from + " " + to);
  };
  controller.notifyFileDeleted("/a");
  controller.notifyFileRenamed("/b", "/c");
  EXPECT_EQ(seen, (std::vector<std::string>{"deleted /a", "renamed /b /c"}));
}

TEST(EditorStateControllerLifetime, AFolderPickedAfterTheControllerWentOpensNothing) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  // A promise in place of a ready answer keeps the picker open until the test answers it.
  base::Promise<std::optional<std::string>> picker;
  std::vector<std::string> opened;
  auto controller = std::make_unique<EditorStateController>(
      [&picker] { return picker.future(); }, nullptr,
      [&opened](const std::string& folder) {
        opened.push_back(folder);
        return base::makeReadyFuture();
      });
  auto done = controller->openFolder();
  // The controller goes while its request is still waiting. The answer that follows must find out
  // that its owner is gone and neither touch it nor call the open function.
  controller.reset();
  picker.setValue("/work/p");
  loop.runUntilIdle();
  EXPECT_TRUE(opened.empty());
}

// A shell controller over a real project state and an in-memory preference store.
class EditorShellControllerTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"shell-controller-home"};
  base::TempDir first{"shell-controller-first"};
  base::TempDir second{"shell-controller-second"};
  // Members are built in this order: the history needs the home folder's path, the state needs the
  // history, and the shell needs the preferences and the state.
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  render::TovikSessionStorage preferences;
  EditorShellController shell{preferences, state};
  int notifications = 0;
  quillon::ListenerHandle listener = shell.addListener([this] { ++notifications; });

  // The ASSERT needs a function returning void and leaves just this helper, not the calling test.
  // The get() at the end brings up an exception stored by a failed opening.
  void open(const std::string& root) {
    auto done = shell.openFolder(root);
    loop.runUntilIdle();
    ASSERT_TRUE(done.isReady());
    done.get();
  }
  // Nothing stored and a value that is not text both read as an empty string.
  std::string lastDir() {
    auto value = preferences.getValue(EditorShellController::kLastDirKey);
    loop.runUntilIdle();
    const language::TovikValue stored = value.get();
    return stored.isText() ? stored.asText() : "";
  }
};

TEST_F(EditorShellControllerTest, SwitchingProjectsClearsTheFileAndRemembersTheFolder) {
  open(first.path());
  EXPECT_EQ(lastDir(), first.path());
  shell.setCurrentFile(first.file("tovik/main.tovik"));
  shell.setFileContent(std::make_shared<const std::string>("Text()"));
  // Chosen again (its tab may have been closed meanwhile), the file is announced again.
  const int before = notifications;
  shell.setCurrentFile(first.file("tovik/main.tovik"));
  EXPECT_EQ(notifications, before + 1);
  // The file belonged to the first project, so its path and content must both go when the root
  // changes.
  open(second.path());
  EXPECT_EQ(shell.currentFile(), "");
  EXPECT_EQ(shell.fileContent(), "");
  EXPECT_EQ(lastDir(), second.path());
  EXPECT_EQ(shell.lastProjectRoot(), second.path());
  // Closing the project goes through the project state, not through the shell. The shell follows
  // it and forgets its root, but the stored folder remains.
  state.projectPath.setValue(std::nullopt);
  EXPECT_EQ(lastDir(), second.path());
  EXPECT_EQ(shell.lastProjectRoot(), "");
}

TEST_F(EditorShellControllerTest, OpeningTheOpenProjectDoesNothing) {
  open(first.path());
  int pathChanges = 0;
  quillon::ListenerHandle pathListener = state.projectPath.addListener([&] { ++pathChanges; });
  // Taken after the first opening, so that the second opening and the empty path both have to
  // leave the count as it is. The history is checked as well, since a repeated opening could add
  // the same folder twice.
  const int before = notifications;
  open(first.path());
  open("");
  EXPECT_EQ(pathChanges, 0);
  EXPECT_EQ(notifications, before);
  EXPECT_EQ(history.paths(), std::vector<std::string>{first.path()});
}

}  // namespace editor_state_controller_test
}  // namespace tovik::editor
