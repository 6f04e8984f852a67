// The git window as the studio opens it: the line its native window shows when the document
// cannot be, and the document's "git:link:" actions handed to the desktop's opener.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/git_window/git_window.h"
#include "editor/services/git/git_service.h"
#include "editor/tests/dialog_page_fixture.h"
#include "editor/tests/guest_panels_fixture.h"

namespace tovik::editor {
namespace git_window_host_test {

using dialog_page_fixture::DialogPage;
using dialog_page_fixture::PageClock;

class GitWindowHostTest : public ::testing::Test {
 protected:
  // gtest calls SetUp once the fixture's members are built and before the test body, so the
  // variable is set by the time either test constructs its GitService.
  void SetUp() override { setenv("TOVIK_GIT_BIN", TOVIK_GIT_ENGINE, 1); }

  // The engine is a process of its own: the loop runs on the system's clock.
  DialogPage at{{1280, 800}, "en", PageClock::system};
  base::TempDir home{"git-window-host"};
  // The order of these members matters: the history's file lies in the temporary home, and the
  // project state takes the history, so each must be declared after what it uses.
  ProjectHistory history{home.path() + "/projects.json"};
  EditorProjectState projectState{history};
};

TEST_F(GitWindowHostTest, TheNativeWindowSaysTheSessionsStateAndBranchInTheStudiosLanguage) {
  GitService service(projectState, nullptr);
  // No project is opened here, so the state reads noRepo and the branch is empty. The expected
  // line therefore ends in a space, which the exact comparison below needs.
  for (const auto& [locale, line] : {std::pair<std::string, std::string>{"en", "Git: noRepo · branch "},
                                     std::pair<std::string, std::string>{"ru", "Git: noRepo · ветка "}}) {
    at.show(locale);
    ASSERT_NE(at.page, nullptr);
    // The loader answers with no document, which leaves the window to show its own line of text
    // instead.
    showGitWindow(*at.page, service,
                  [](const std::string&) { return base::makeReadyFuture(std::optional<std::string>()); }, nullptr);
    at.settle();
    const std::vector<std::string> shown = guest_panels_fixture::shownStrings(at.host);
    EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << locale;
  }
  // An empty root view takes the window down before the service it was opened with is disposed of.
  at.host.setRootView(quillon::SizedBox::shrink());
  at.host.pump();
  base::waitFor(service.dispose());
}

TEST_F(GitWindowHostTest, ALinkOfTheDocumentOpensAWebAddressAndNothingElse) {
  // The desktop's opener, as the studio finds it on PATH: it writes down what it was given.
  const std::string bin = home.path() + "/bin";
  std::filesystem::create_directories(bin);
  const std::string opened = home.path() + "/opened.txt";
  // The script appends, so a second opening would add a second line instead of hiding the first.
  // It needs the executable bit to be found through PATH.
  base::writeFileAtomically(bin + "/xdg-open", "#!/bin/sh\necho \"$@\" >> '" + opened + "'\n");
  ::chmod((bin + "/xdg-open").c_str(), 0755);
  const char* path = std::getenv("PATH");
  // The value is copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string savedPath = path ? path : "";
  // The script's folder goes first, so it is found before an installed xdg-open.
  setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
  GitService service(projectState, nullptr);
  ASSERT_NE(at.page, nullptr);
  const std::string document =
      "Column\n"
      "  TextButton onPressed: \"git:link:file:///etc/passwd\"\n    Text \"local\"\n"
      "  TextButton onPressed: \"git:link:https://example.org/shop.git\"\n    Text \"web\"\n";
  showGitWindow(*at.page, service,
                [document](const std::string&) { return base::makeReadyFuture(std::optional<std::string>(document)); },
                nullptr);
  at.settle();
  // The file link is tapped first and the web link second, so the wait for the opener's output
  // begins only after both had their chance.
  for (const char* label : {"local", "web"}) {
    const auto button = guest_panels_fixture::shownText(at.host, label);
    ASSERT_TRUE(button) << label;
    at.host.tap(button->rect.center());
    at.settle();
  }
  // The opener is a separate process, so its file is polled for, up to 200 times 20 ms, or about
  // four seconds.
  for (int i = 0; i < 200 && !base::isFile(opened); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_TRUE(base::isFile(opened));
  // Comparing the whole text proves both halves: the web address arrived once, and the file link
  // left no line.
  EXPECT_EQ(base::readTextFile(opened), "https://example.org/shop.git\n");
  at.host.setRootView(quillon::SizedBox::shrink());
  at.host.pump();
  base::waitFor(service.dispose());
}

}  // namespace git_window_host_test
}  // namespace tovik::editor
