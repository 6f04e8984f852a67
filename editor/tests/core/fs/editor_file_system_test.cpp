/*
 * Runs the local file system against real temporary folders to pin down which entries the listings
 * show and what a write leaves on disk. Listings are checked with tool folders, with links that
 * loop and with links that lead outside the project. Writes are checked for missing parent folders
 * and for a process that dies halfway. Results come as futures, and a failure is thrown by get().
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "editor/core/fs/file_entry.h"
#include "editor/core/fs/local_editor_file_system.h"

namespace tovik::editor {
namespace {

std::vector<std::string> relativeFiles(const base::TempDir& root, const std::vector<std::string>& files) {
  std::vector<std::string> relative;
  // The extra 1 drops the slash after the root: "/tmp/x/a/one.tovik" under "/tmp/x" becomes
  // "a/one.tovik".
  for (const std::string& file : files) relative.push_back(file.substr(root.path().size() + 1));
  return relative;
}

TEST(EditorFileSystem, RecursiveListingSkipsToolFoldersAtEveryDepthAndKeepsEachFolderTogether) {
  base::TempDir root{"editor-fs"};
  // Three of the eight must not be listed: the ones in .git and .tovik and the .DS_Store file.
  // They sit at different depths, so a filter on the top folder alone would not pass.
  for (const char* file : {"a/one.tovik", "a/deep/two.tovik", "a/three.json", ".git/objects/x", "a/.DS_Store",
                           "b/.tovik/state.json", "b/four.png", "top.txt"}) {
    base::makeDirectories(base::parentPath(root.file(file)));
    base::writeFileAtomically(root.file(file), "x");
  }
  LocalEditorFileSystem fileSystem;
  std::vector<std::string> files = relativeFiles(root, fileSystem.listFilesRecursive(root.path()).get());

  // The order within a folder is up to the system, so the names are compared sorted. The unsorted
  // list is kept for the check of the runs.
  std::vector<std::string> sorted = files;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"a/deep/two.tovik", "a/one.tovik", "a/three.json", "b/four.png",
                                              "top.txt"}));
  // Depth first: the files below "a" form one run, whatever order the folder lists in.
  const auto firstA = std::find_if(files.begin(), files.end(), [](const std::string& f) { return f[0] == 'a'; });
  // Three of the expected files lie below "a" and no other name starts with that letter, so three
  // in a row prove that the folder was not split.
  EXPECT_TRUE(std::all_of(firstA, firstA + 3, [](const std::string& f) { return f[0] == 'a'; }));

  // A missing folder gives an empty list, not an exception.
  EXPECT_TRUE(fileSystem.listFilesRecursive(root.file("absent")).get().empty());
}

TEST(EditorFileSystem, ALinkBackIntoItsOwnTreeEndsBothListings) {
  base::TempDir root{"editor-fs"};
  base::makeDirectories(root.file("src/inner"));
  base::writeFileAtomically(root.file("src/inner/main.tovik"), "x");
  // The link points at the root from two levels down. A walk that followed it blindly would go on
  // through src/inner/loop/src/inner/loop and list main.tovik again on each round.
  ASSERT_EQ(::symlink(root.path().c_str(), root.file("src/inner/loop").c_str()), 0);
  LocalEditorFileSystem fileSystem;

  EXPECT_EQ(relativeFiles(root, fileSystem.listFilesRecursive(root.path()).get()),
            std::vector<std::string>{"src/inner/main.tovik"});
  const std::vector<FileEntry> tree = fileSystem.listDirectory(root.path(), std::nullopt);
  // The root holds just "src"; the main point is that the call returns at all.
  ASSERT_EQ(tree.size(), 1u);
}

// A cloned project's "data" that links to the home folder is not shown in the files pane; a link
// to a folder of the project still is, and so is a linked file (opening it is refused).
TEST(EditorFileSystem, AFolderLinkThatLeadsOutOfTheProjectIsNotListed) {
  base::TempDir outside{"editor-fs-home"};
  base::writeFileAtomically(outside.file("secret.txt"), "x");
  base::TempDir root{"editor-fs"};
  base::makeDirectories(root.file("tovik"));
  base::writeFileAtomically(root.file("tovik/main.tovik"), "x");
  ASSERT_EQ(::symlink(outside.path().c_str(), root.file("data").c_str()), 0);
  ASSERT_EQ(::symlink(outside.file("secret.txt").c_str(), root.file("notes.txt").c_str()), 0);
  ASSERT_EQ(::symlink(root.file("tovik").c_str(), root.file("screens").c_str()), 0);
  LocalEditorFileSystem fileSystem;
  std::vector<std::string> names;
  for (const FileEntry& entry : fileSystem.listDirectory(root.path(), std::nullopt)) names.push_back(entry.name);
  // Folders come before files, each group by name. The link "screens" is placed among the folders
  // because its target is one, and "data" is missing.
  EXPECT_EQ(names, (std::vector<std::string>{"screens", "tovik", "notes.txt"}));
}

TEST(EditorFileSystem, WriteBytesMakesTheParentsThatWriteFileRefusesToMake) {
  base::TempDir root{"editor-fs"};
  LocalEditorFileSystem fileSystem;
  const std::string target = root.file("new/deeper/logo.bin");
  EXPECT_THROW(fileSystem.writeFile(target, "text").get(), std::exception);
  // The refused write must not leave a half-made path behind.
  EXPECT_FALSE(base::pathExists(root.file("new")));

  // The length is given because the text holds a zero byte: without it the string would end after
  // four of the six bytes. The last byte is not valid UTF-8, so a write that treated the content
  // as text could change it.
  const std::string bytes("\x89PNG\0\xff", 6);
  fileSystem.writeBytes(target, bytes).get();
  EXPECT_EQ(base::readFile(target), bytes);
}

TEST(EditorFileSystem, AWriterKilledBeforeItsRenameLeavesTheOldContent) {
  base::TempDir root{"editor-fs"};
  const std::string target = root.file("project.json");
  base::writeFileAtomically(target, "{\"title\": \"old\"}");
  // The write runs in a child process so that it can really die in the middle while the test goes
  // on.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The hook runs when the new content is written but not yet renamed over the target. _exit
    // skips exit handlers and buffered output, which the child inherited from the test program.
    // Code 9 tells this ending from the 0 the child would return if the hook had not run.
    LocalEditorFileSystem dying({.beforeRename = [](const std::string&) { ::_exit(9); }});
    (void)dying.writeBytes(target, "{\"title\": \"new\"}");
    ::_exit(0);
  }
  int status = 0;
  // Waiting first makes sure that the child is done before the target is read.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 9);
  EXPECT_EQ(base::readFile(target), "{\"title\": \"old\"}");
}

TEST(EditorFileSystem, AProjectRootDirectlyHoldsProjectJson) {
  base::TempDir root{"editor-fs"};
  base::makeDirectories(root.file("app/sub"));
  base::writeFileAtomically(root.file("app/project.json"), "{}");
  // A folder counts if project.json lies directly in it. "app/sub" is inside a project but is no
  // root, and empty or missing paths give false without an error.
  EXPECT_FALSE(isTovikProjectRoot(""));
  EXPECT_TRUE(isTovikProjectRoot(root.file("app")));
  EXPECT_FALSE(isTovikProjectRoot(root.file("app/sub")));
  EXPECT_FALSE(isTovikProjectRoot(root.file("absent")));
}

}  // namespace
}  // namespace tovik::editor
