/*
 * Covers how a save location is chosen and completed, how a PNG is written there and how a file is
 * shown in the desktop's file manager. The save dialog and the program starter are passed in as
 * functions, so the tests answer for the user and record what would have been started. The saved
 * files themselves are real and go to temporary folders.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/screenshot_saver.h"

namespace tovik::editor {
namespace plugin_screenshot_saver_test {

// Runs the loop until nothing is left to do, so a future that still waits at that point is
// reported as a failure.
template <class T>
T screenshotSaverSettle(base::EventLoop& loop, base::Future<T> future) {
  loop.runUntilIdle();
  EXPECT_TRUE(future.isReady());
  return future.get();
}

// Returns a dialog that gives the same answer each time and adds each request to "asked", which
// must outlive it.
SaveDialog answering(std::optional<std::string> path, std::vector<SaveDialogRequest>* asked) {
  return [path, asked](SaveDialogRequest request) {
    asked->push_back(std::move(request));
    return base::makeReadyFuture(path);
  };
}

TEST(WithExtensionOf, TheSuggestedExtensionIsAddedUnlessTheUserTypedOne) {
  struct Case {
    const char* suggested;
    const char* chosen;
    const char* expected;
  };
  // Any typed extension is kept, in whatever case. "/out/v1.2" seems to end in one, but it equals
  // the suggested name without ".apk", so the ending is added. The leading dot of ".env" does not
  // start an extension, so there is nothing to add.
  const Case cases[] = {
      {"app.zip", "/out/export", "/out/export.zip"},     {"app.zip", "/out/export.ZIP", "/out/export.ZIP"},
      {"app.zip", "/out/export.tar", "/out/export.tar"}, {"app.zip", "/out/app", "/out/app.zip"},
      {"v1.2.apk", "/out/v1.2", "/out/v1.2.apk"},        {"README", "/out/notes", "/out/notes"},
      {".env", "/out/settings", "/out/settings"},        {"app.zip", "export", "export.zip"},
  };
  for (const Case& c : cases) EXPECT_EQ(withExtensionOf(c.suggested, c.chosen), c.expected) << c.chosen;
}

TEST(SavePngToDisk, WritesWhereTheUserChoseWithThePngExtensionEnsured) {
  base::EventLoop loop;
  base::TempDir folder{"editor-save-png"};
  const std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G'};
  std::vector<SaveDialogRequest> asked;
  // The check for the ending ignores case, so "shot.PNG" is left as chosen.
  EXPECT_EQ(screenshotSaverSettle(
                loop, savePngToDisk(bytes, "shot.png", answering(folder.file("shot.PNG"), &asked))),
            folder.file("shot.PNG"));
  // Stricter than withExtensionOf, which keeps a foreign ending: the content is a PNG, so
  // "shot.jpg" becomes "shot.jpg.png".
  EXPECT_EQ(screenshotSaverSettle(
                loop, savePngToDisk(bytes, "shot.png", answering(folder.file("shot.jpg"), &asked))),
            folder.file("shot.jpg.png"));
  EXPECT_EQ(base::readFile(folder.file("shot.jpg.png")), std::string("\x89PNG"));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], (SaveDialogRequest{"shot.png", "PNG image", "png", "public.png"}));
  EXPECT_EQ(screenshotSaverSettle(loop, savePngToDisk(bytes, "shot.png", answering(std::nullopt, &asked))),
            std::nullopt);
  // The cancelled save wrote nothing; the folder still holds the two files from before.
  EXPECT_EQ(base::listDirectory(folder.path()).size(), 2u);
  EXPECT_EQ(screenshotSaverSettle(loop, chooseSaveLocation("app.zip", answering(folder.file("app"), &asked))),
            folder.file("app.zip"));
  EXPECT_EQ(asked.back(), SaveDialogRequest{"app.zip"});
}

TEST(RevealInFileManager, ThePathTravelsAsOneEscapedItemAndAMissingFileStartsNothing) {
  base::EventLoop loop;
  base::TempDir folder{"editor-reveal"};
  // The name has the characters that matter here: a comma, spaces, an ampersand and quotes.
  const std::string file = folder.file("a, b & 'c'.png");
  base::writeFileAtomically(file, "x");
  std::vector<std::pair<std::string, std::vector<std::string>>> started;
  int dbusExit = 0;
  // dbusExit is captured by reference, so the test can make the first program fail later on.
  const ProgramRunner run = [&](std::string program, std::vector<std::string> arguments) {
    started.emplace_back(program, arguments);
    return base::makeReadyFuture(program == "dbus-send" ? dbusExit : 0);
  };
  EXPECT_FALSE(screenshotSaverSettle(loop, revealInFileManager(folder.file("gone.png"), run)));
  EXPECT_TRUE(started.empty());

  EXPECT_TRUE(screenshotSaverSettle(loop, revealInFileManager(file, run)));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].first, "dbus-send");
  // dbus-send splits the items of an array at commas, so a bare comma in the name would turn one
  // file into two. Escaped as %2C, it stays a single item.
  EXPECT_EQ(started[0].second.at(5), "array:string:" + fileUriOf(file));
  EXPECT_EQ(fileUriOf("/t/a, b & 'c'.png"), "file:///t/a%2C%20b%20%26%20%27c%27.png");

  dbusExit = 1;
  EXPECT_TRUE(screenshotSaverSettle(loop, revealInFileManager(file, run)));
  // One start from the earlier call, then dbus-send again and, after its exit code 1, xdg-open.
  // The fallback is given the folder, not the file.
  ASSERT_EQ(started.size(), 3u);
  EXPECT_EQ(started[2], (std::pair<std::string, std::vector<std::string>>{"xdg-open", {folder.path()}}));

  const ProgramRunner failing = [](std::string, std::vector<std::string>) -> base::Future<int> {
    throw std::runtime_error("cannot start");
  };
  // A runner that throws when called must lead to false, not to an exception in the caller.
  EXPECT_FALSE(screenshotSaverSettle(loop, revealInFileManager(file, failing)));
}

}  // namespace plugin_screenshot_saver_test
}  // namespace tovik::editor
