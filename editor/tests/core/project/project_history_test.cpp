/*
 * Covers the list of recently opened projects: its order, its file format and the default place of
 * that file. Opening a path stamps it with the clock and puts it first, and a second history
 * object reads the file back to show what was stored. Loading tolerates damaged content, skipping
 * single bad elements or giving an empty list. The last test changes environment variables, which
 * the whole process shares.
 */
#include "editor/core/project/project_history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "editor/core/project/user_folder.h"

namespace tovik::editor {
namespace project_history_test {

std::string historyGolden(const std::string& name) {
  return base::readFile(std::string(TOVIK_TEST_DATA_DIR) + "/" + name);
}

// A clock that moves one millisecond and a half per reading.
EditorClock steppingClock() {
  auto now = std::make_shared<EditorTime>(std::chrono::milliseconds(1'700'000'000'000));
  return [now] {
    *now += std::chrono::microseconds(1500);
    return *now;
  };
}

// Five opens give four notices, because the empty path is ignored. Paths are compared with case,
// so /work/A and /work/a are separate entries.
TEST(ProjectHistory, ReopeningMovesAnEntryToTheFrontAndCaseMakesAnotherEntry) {
  base::TempDir home("history");
  ProjectHistory history(home.file(".tovik/projects.json"), steppingClock());
  int notified = 0;
  quillon::ListenerHandle listener = history.addListener([&] { ++notified; });
  history.open("/work/a");
  history.open("/work/b");
  history.open("/work/a");
  history.open("/work/A");
  history.open("");
  EXPECT_EQ(history.paths(), (std::vector<std::string>{"/work/A", "/work/a", "/work/b"}));
  EXPECT_EQ(notified, 4);
  ProjectHistory reread(home.file(".tovik/projects.json"));
  reread.load();
  EXPECT_EQ(reread.paths(), history.paths());
  // /work/a was last opened at the third reading, 4.5 ms after the start, and is read back as 4.
  EXPECT_EQ(editorTimeMilliseconds(reread.entries()[1].openedAt), 1'700'000'000'004) << "times are floored";
  history.forget("/not/listed");
  // Forgetting an unlisted path still notifies, although no entry goes away.
  EXPECT_EQ(notified, 5);
}

TEST(ProjectHistory, LoadThenSaveKeepsTheFileAndSortsNewestFirst) {
  base::TempDir home("history-golden");
  const std::string file = home.file("projects.json");
  base::writeFileAtomically(file, historyGolden("projects.json"));
  ProjectHistory history(file);
  ASSERT_EQ(history.load().size(), 2u);
  // Times before the epoch are kept as negative numbers.
  EXPECT_EQ(editorTimeMilliseconds(history.entries()[1].openedAt), -1);
  history.forget("/not/listed");
  EXPECT_EQ(base::readFile(file), historyGolden("projects.json"));
}

TEST(ProjectHistory, BadElementsAreSkippedAndBadFilesReadEmpty) {
  base::TempDir home("history-bad");
  const std::string file = home.file("projects.json");
  struct Case {
    std::string text;
    std::vector<std::string> paths;
  };
  // In the first text 5.0 is not taken as the integer 5, otherwise /real would come before /late,
  // which has no time. In the second, equal times keep the order of the file. A time one past
  // 8640000000000000 empties the list, while the negative limit itself is accepted.
  const Case cases[] = {
      {R"({"projects":[{"path":""},{"path":7},"x",{"path":"/late"},{"path":"/new","openedAt":5},{"path":"/real","openedAt":5.0}]})",
       {"/new", "/late", "/real"}},
      {R"({"projects":[{"path":"/a","openedAt":1},{"path":"/b","openedAt":1}]})", {"/a", "/b"}},
      {R"([{"path":"/a"}])", {}},
      {R"({"projects":{"path":"/a"}})", {}},
      {R"({"projects":[{"path":"/a","openedAt":8640000000000001}]})", {}},
      {R"({"projects":[{"path":"/a","openedAt":-8640000000000000}]})", {"/a"}},
      {R"({"projects":[)", {}},
  };
  for (const Case& c : cases) {
    base::writeFileAtomically(file, c.text);
    ProjectHistory history(file);
    history.load();
    EXPECT_EQ(history.paths(), c.paths) << c.text;
  }
  EXPECT_TRUE(ProjectHistory(home.file("missing.json")).load().empty());
}

TEST(ProjectHistory, TheUserFolderComesFromHomeElseUserProfileElseHere) {
  const char* savedHome = std::getenv("HOME");
  // Copied into a string because the pointer from getenv may stop being valid once setenv runs.
  const std::string home = savedHome ? savedHome : "";
  ::setenv("HOME", "/home/u", 1);
  ::setenv("USERPROFILE", "/profile/u", 1);
  EXPECT_EQ(ProjectHistory::defaultFilePath(), "/home/u/.tovik/projects.json");
  ::unsetenv("HOME");
  EXPECT_EQ(ProjectHistory::defaultFilePath(), "/profile/u/.tovik/projects.json");
  ::unsetenv("USERPROFILE");
  EXPECT_EQ(tovikUserFolder(), "./.tovik");
  // Puts HOME back for later tests in the process; if it was unset at the start, it simply stays
  // unset.
  if (savedHome) ::setenv("HOME", home.c_str(), 1);
}

}  // namespace project_history_test
}  // namespace tovik::editor
