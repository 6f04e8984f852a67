/*
 * Exercises the directory listing, the shortening of home paths and the scanner that keeps a
 * listed tree up to date, using real temporary folders. The listing tests call
 * LocalEditorFileSystem directly, while the scanner tests go through ScannerProject, which joins
 * one scanner to an event loop, a clock and a count of notifications. A scan's result and a change
 * on disk are both awaited through the loop, so these tests start some work, run the loop until a
 * condition holds, and then check the tree, the watch or the count.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/abbreviate_home_path.h"
#include "editor/core/fs/file_entry.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/tests/file_tree_fixture.h"
#include "editor/widgets/file_tree/directory_scanner.h"

namespace tovik::editor {
namespace file_tree_scanner_test {

using file_tree_fixture::FileTreeFolder;
using file_tree_fixture::runReadyWorkUntil;

// The tree as indented names, open folders marked with "/", their rows following them.
void scannerOutline(const FileEntry& entry, int depth, std::vector<std::string>& out) {
  // A collapsed folder gets no mark and so reads like a file: at depth 1 an open src gives "
  // src/" and a closed docs gives "  docs".
  out.push_back(std::string(std::size_t(depth) * 2, ' ') + entry.name + (entry.isDir && entry.isExpanded ? "/" : ""));
  // Children of a collapsed folder stay out even when they have been listed, so comparing outlines
  // checks the expansion as well as the names.
  if (entry.isExpanded) {
    for (const FileEntry& child : entry.children) scannerOutline(child, depth + 1, out);
  }
}

std::vector<std::string> scannerOutline(const FileEntry& root) {
  std::vector<std::string> out;
  scannerOutline(root, 0, out);
  return out;
}

// Goes into every entry whatever its isExpanded says, so the result shows all that was listed. The
// entries passed in stand at depth 0, with no root row above them.
std::vector<std::string> listedNames(const std::vector<FileEntry>& entries, int depth = 0) {
  std::vector<std::string> out;
  for (const FileEntry& entry : entries) {
    out.push_back(std::string(std::size_t(depth) * 2, ' ') + entry.name);
    for (const std::string& child : listedNames(entry.children, depth + 1)) out.push_back(child);
  }
  return out;
}

TEST(FileTreeListing, ListsEverythingFoldersFirstWithoutToolFoldersAndFiltersBySuffix) {
  FileTreeFolder project{"b/z.tovik", "b/a.json", "a/notes.md", "Z.txt", "a.tovik", ".git/HEAD", ".tovik/state.json",
                         ".idea/x", ".vscode/y", ".DS_Store", "deep/er/x.tovik"};
  std::filesystem::create_directory_symlink(project.file("b"), project.file("linked"));
  LocalEditorFileSystem files;
  // Folders come before files at each level, and Z.txt comes before a.tovik, so capitals sort
  // ahead of lower case.
  EXPECT_EQ(listedNames(files.listDirectory(project.path(), std::nullopt)),
            (std::vector<std::string>{"a", "  notes.md", "b", "  a.json", "  z.tovik", "deep", "  er", "    x.tovik",
                                      "linked", "Z.txt", "a.tovik"}));
  // A linked folder is listed but not entered, so the filter drops it with the folder "a".
  EXPECT_EQ(listedNames(files.listDirectory(project.path(), ".tovik, .json")),
            (std::vector<std::string>{"b", "  a.json", "  z.tovik", "deep", "  er", "    x.tovik", "a.tovik"}));
  // A folder that does not exist gives an empty list, not an exception.
  EXPECT_TRUE(files.listDirectory(project.file("missing"), std::nullopt).empty());
}

TEST(FileTreeListing, AbbreviatesTheHomeFolder) {
  struct Case {
    std::string path;
    std::optional<std::string> home;
    std::string shown;
  };
  // "/home/user2/p" starts with the characters of "/home/u" but lies outside it, so the match has
  // to end at a path separator. An empty home counts the same as none.
  for (const Case& c : std::vector<Case>{{"/home/u/p", "/home/u", "~/p"},
                                         {"/home/u", "/home/u", "~"},
                                         {"/home/user2/p", "/home/u", "/home/user2/p"},
                                         {"/home/u/p", std::nullopt, "/home/u/p"},
                                         {"/home/u/p", "", "/home/u/p"}})
    EXPECT_EQ(abbreviateHomePath(c.path, c.home), c.shown) << c.path;
}

// The rescan's delay is timed by the loop's clock, which the tests move by hand.
struct ScannerProject {
  // Members are built from top to bottom and destroyed in reverse, so their order matters: the
  // loop takes the clock, the history takes a path inside home, and the scanner takes files and
  // state.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  FileTreeFolder project{"src/a.tovik", "src/ui/b.tovik", "docs/readme.md", "main.tovik", ".git/HEAD"};
  base::TempDir home{"editor-file-tree-home"};
  ProjectHistory history{home.file("projects.json")};
  EditorProjectState state{history};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  DirectoryScanner scanner{files, std::nullopt, &state};
  int notifications = 0;
  quillon::ListenerHandle listening = scanner.addListener([this] { ++notifications; });

  // The count is read before the scan starts, so a notification raised during the call itself is
  // seen too.
  bool scanned(const std::string& path) {
    const int before = notifications;
    (void)scanner.scan(path);
    return runReadyWorkUntil(loop, [&] { return notifications > before; });
  }
  // The destructor's body runs before any member is destroyed, so the scanner is disposed while
  // the loop, the state and its listener still exist.
  ~ScannerProject() { scanner.dispose(); }
};

TEST(DirectoryScanner, FirstScanOpensTheRememberedFoldersAndRescansKeepTheExpansion) {
  ScannerProject t;
  t.state.expandedPaths.insert(t.project.file("src"));
  // No such folder is on disk: a remembered path that has gone must neither fail the scan nor
  // appear in the outline.
  t.state.expandedPaths.insert(t.project.file("gone"));
  ASSERT_TRUE(t.scanned(t.project.path()));
  const std::string rootName = t.scanner.root->name;
  EXPECT_EQ(scannerOutline(*t.scanner.root),
            (std::vector<std::string>{rootName + "/", "  docs", "  src/", "    ui", "    a.tovik", "  main.tovik"}));
  EXPECT_TRUE(t.scanner.isWatching());

  // Another process adds a file in the open folder and a new folder: one rescan after the burst.
  t.scanner.root->isExpanded = false;
  const int before = t.notifications;
  ASSERT_EQ(std::system(("sh -c 'touch " + t.project.file("src/new.tovik") + " && mkdir " +
                         t.project.file("src/fresh") + " && touch " + t.project.file("src/fresh/c.tovik") + "'")
                            .c_str()),
            0);
  // The changes were made before this line: their events are all there to be read.
  ASSERT_TRUE(runReadyWorkUntil(t.loop, [&] { return t.scanner.rescanPending(); }));
  // Stops 1 ms short of the delay, where the count must be unchanged. The next millisecond
  // completes the delay exactly.
  t.clock.advance(DirectoryScanner::kRescanDelay - std::chrono::milliseconds(1));
  EXPECT_EQ(t.notifications, before);
  t.clock.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(runReadyWorkUntil(t.loop, [&] { return t.notifications > before; }));
  // Two more delays pass so that a second rescan caused by the same burst would show up as before
  // + 2.
  t.clock.advance(2 * DirectoryScanner::kRescanDelay);
  t.loop.runUntilIdle();
  EXPECT_EQ(t.notifications, before + 1);
  // The collapsed root opens again; "src" stays open; the new folder comes collapsed.
  EXPECT_EQ(scannerOutline(*t.scanner.root), (std::vector<std::string>{rootName + "/", "  docs", "  src/", "    fresh",
                                                                       "    ui", "    a.tovik", "    new.tovik",
                                                                       "  main.tovik"}));
}

TEST(DirectoryScanner, ChangesInToolFoldersNeverRescanAndAMissingFolderIsNotWatched) {
  ScannerProject t;
  ASSERT_TRUE(t.scanned(t.project.path()));
  const int before = t.notifications;
  t.project.write(".git/HEAD", "ref: refs/heads/other");
  t.project.write(".git/objects/ab/cd", "x");
  // The loop runs first to read any events, then the clock passes the delay, then the loop runs
  // again so that a rescan would have had its chance to notify.
  t.loop.runUntilIdle();
  t.clock.advance(2 * DirectoryScanner::kRescanDelay);
  t.loop.runUntilIdle();
  EXPECT_EQ(t.notifications, before);
  EXPECT_FALSE(t.scanner.rescanPending());

  DirectoryScanner missing{t.files, std::nullopt, &t.state};
  // The future completes even though nothing can be listed, so the wait is on it and not on a
  // notification.
  base::Future<void> missingScan = missing.scan(t.project.file("missing"));
  ASSERT_TRUE(runReadyWorkUntil(t.loop, [&] { return missingScan.isReady(); }));
  EXPECT_FALSE(missing.root);
  EXPECT_FALSE(missing.isWatching());
  missing.dispose();
}

// A rescan of the watched folder keeps its watch while it lists, so a change meanwhile is seen.
TEST(DirectoryScanner, ARescanKeepsItsWatchWhileItLists) {
  ScannerProject t;
  ASSERT_TRUE(t.scanned(t.project.path()));
  // The loop has not run since this call, so the next check sees the watch while the scan is still
  // under way.
  base::Future<void> again = t.scanner.scan(t.project.path());
  EXPECT_TRUE(t.scanner.isWatching());
  t.project.write("src/during.tovik", "");
  // Waits for both: the scan has finished, and the file written meanwhile has asked for another.
  ASSERT_TRUE(runReadyWorkUntil(t.loop, [&] { return again.isReady() && t.scanner.rescanPending(); }));
  EXPECT_EQ(t.files->activeWatchCount(), 1u);
}

TEST(DirectoryScanner, ALaterScanSupersedesOneStillListingAndLeavesOneWatch) {
  ScannerProject t;
  FileTreeFolder other{"only.tovik"};
  // 300 files give the first listing enough work for the second scan to be requested before its
  // result is taken in.
  for (int i = 0; i < 300; ++i) t.project.write("bulk/f" + std::to_string(i) + ".tovik", "");
  (void)t.scanner.scan(t.project.path());
  base::Future<void> latest = t.scanner.scan(other.path());
  ASSERT_TRUE(runReadyWorkUntil(t.loop, [&] { return latest.isReady(); }));
  t.loop.runUntilIdle();
  ASSERT_TRUE(t.scanner.root);
  EXPECT_EQ(t.scanner.root->path, other.path());
  // One notification for two scans: the superseded one must not announce itself or replace the
  // root.
  EXPECT_EQ(t.notifications, 1);
  EXPECT_EQ(t.files->activeWatchCount(), 1u);

  // Clearing drops the tree and its watch together, which the file system's own count confirms.
  t.scanner.clear();
  EXPECT_FALSE(t.scanner.root);
  EXPECT_FALSE(t.scanner.isWatching());
  EXPECT_EQ(t.files->activeWatchCount(), 0u);
}

}  // namespace file_tree_scanner_test
}  // namespace tovik::editor
