/*
 * Exercises the file system helpers against real files, links, FIFOs and processes, with a TempDir
 * per test as the working folder. Content goes in through writeFileAtomically, which fills a
 * temporary file beside the target and renames it over; the tests break in between those two steps
 * through the beforeRename hook. Failures are expected as a FileError carrying the path and the
 * errno value. Folder contents are compared through listDirectory, whose sorted order several
 * checks rely on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <string>
#include <thread>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"

namespace base {
namespace {

// Keeps the listing's order, so callers may compare by position.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : listDirectory(folder)) names.push_back(entry.path);
  return names;
}

TEST(FilesReadWrite, RoundTripsBytesAndText) {
  TempDir dir;
  const std::string path = dir.file("data.bin");
  // The explicit length of 4 is needed: built from the literal alone, the string would stop at the
  // zero byte after "a".
  const std::string bytes("a\0b\xFF", 4);
  writeFileAtomically(path, bytes);
  EXPECT_EQ(readFile(path), bytes);
  EXPECT_EQ(readFileBytes(path), (std::vector<std::uint8_t>{'a', 0, 'b', 0xFF}));
  try {
    (void)readTextFile(path);
    // Reached only when nothing was thrown. The byte 0xFF cannot occur in UTF-8, so the text read
    // has to fail where the byte reads above succeed.
    ADD_FAILURE() << "read invalid UTF-8 as text";
  } catch (const FileError& error) {
    EXPECT_EQ(error.errorNumber(), EILSEQ);
    EXPECT_EQ(error.path(), path);
  }
  writeFileAtomically(path, "Grüße\n");
  EXPECT_EQ(readTextFile(path), "Grüße\n");
  writeFileAtomically(path, "");
  EXPECT_EQ(readFile(path), "");
  // Only the target is left behind, no temporary files.
  EXPECT_THAT(namesIn(dir.path()), testing::ElementsAre("data.bin"));
}

TEST(FilesReadWrite, ErrorsNameThePathAndReason) {
  TempDir dir;
  const std::string missing = dir.file("missing.txt");
  try {
    (void)readFile(missing);
    ADD_FAILURE() << "read a missing file";
  } catch (const FileError& error) {
    EXPECT_EQ(error.errorNumber(), ENOENT);
    EXPECT_EQ(error.path(), missing);
    EXPECT_THAT(error.what(), testing::HasSubstr(missing));
    EXPECT_THAT(error.what(), testing::HasSubstr("No such file or directory"));
  }
  // Opening a folder for reading can succeed on POSIX systems, so this failure must not be left to
  // a plain open.
  EXPECT_THROW((void)readFile(dir.path()), FileError);
  EXPECT_THROW(writeFileAtomically(dir.file("no/such/folder/x"), "x"), FileError);
}

TEST(FilesReadWrite, RefusesSpecialFilesAtOnceAndBoundsTheSize) {
  TempDir dir;
  const std::string fifo = dir.file("project.json");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Turns the outcome of a read into a number to compare: the FileError's errno value, or 0 if
  // nothing was thrown. Other exceptions pass through and fail the test.
  const auto errorOf = [](const std::function<void()>& read) {
    try {
      read();
    } catch (const FileError& error) {
      return error.errorNumber();
    }
    return 0;
  };
  // No writer ever opens the FIFO: a blocking open would wait for ever.
  EXPECT_EQ(errorOf([&] { (void)readTextFile(fifo); }), EINVAL);
  // This device has no end, so reading until end of file would not finish; the type has to be
  // refused before the content is read.
  EXPECT_EQ(errorOf([&] { (void)readFileBytes("/dev/zero"); }), EINVAL);
  EXPECT_EQ(errorOf([&] { (void)readFile(dir.path()); }), EISDIR);

  const std::string font = dir.file("font.ttf");
  writeFileAtomically(font, std::string(10, 'f'));
  // The limit is inclusive: 10 bytes pass with a limit of 10 and fail with 9.
  EXPECT_EQ(readFile(font, 10).size(), 10u);
  EXPECT_EQ(errorOf([&] { (void)readFileBytes(font, 9); }), EFBIG);
  // A link to a special file is refused like the file itself.
  const std::string link = dir.file("link.ttf");
  ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
  EXPECT_EQ(errorOf([&] { (void)readFile(link); }), EINVAL);
}

TEST(FilesAtomicWrite, FailureBeforeRenameLeavesOldFileIntact) {
  TempDir dir;
  const std::string path = dir.file("project.json");
  writeFileAtomically(path, "old content");
  std::string seenTemporary;
  AtomicWriteOptions options;
  // Runs once the temporary file is written but before it takes the target's name, so both
  // contents can be read side by side here.
  options.beforeRename = [&](const std::string& temporary) {
    seenTemporary = temporary;
    // The new content is complete in the temporary file beside the target.
    EXPECT_EQ(parentPath(temporary), dir.path());
    EXPECT_EQ(readFile(temporary), "new content");
    EXPECT_EQ(readFile(path), "old content");
    // Leaves the write by an exception, which must reach the caller and still let the temporary
    // file be removed on the way out.
    throw std::runtime_error("interrupted");
  };
  EXPECT_THROW(writeFileAtomically(path, "new content", options), std::runtime_error);
  EXPECT_EQ(readFile(path), "old content");
  EXPECT_FALSE(seenTemporary.empty());
  EXPECT_FALSE(pathExists(seenTemporary));
  EXPECT_THAT(namesIn(dir.path()), testing::ElementsAre("project.json"));
}

TEST(FilesAtomicWrite, ProcessDeathBeforeRenameLeavesOldFileIntact) {
  TempDir dir;
  const std::string path = dir.file("state.json");
  writeFileAtomically(path, "old content");
  // Only another process can die in mid-write without ending the test, so the child does the
  // writing and the parent looks at what is left.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicWriteOptions options;
    // _exit runs no destructors, so neither the temporary file nor the child's copy of `dir` is
    // cleaned up. Status 3 proves that the hook was reached; a write that ran to its end would
    // give 0.
    options.beforeRename = [](const std::string&) { ::_exit(3); };
    writeFileAtomically(path, std::string(1 << 20, 'n'), options);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(readFile(path), "old content");
  // The dead writer's temporary file stays as a hidden sibling; the next write is unaffected.
  const auto names = namesIn(dir.path());
  // The listing is sorted and "." comes before "s", so the leftover is names[0] and state.json is
  // names[1].
  ASSERT_EQ(names.size(), 2u);
  EXPECT_THAT(names[0], testing::StartsWith(".state.json.tmp-"));
  writeFileAtomically(path, "next");
  EXPECT_EQ(readFile(path), "next");

  // The next open sweeps it away, and only it: a live writer's file, a name that merely looks
  // alike, and a link or folder of that name are kept.
  const std::string live = ".state.json.tmp-" + std::to_string(::getpid()) + "-0123456789abcdef";
  // Carries this process's own id, which is running, so the file counts as still being written.
  writeFileAtomically(dir.file(live), "mid-write");
  writeFileAtomically(dir.file(".notes.tmp-12-short"), "mine");
  // The child has been waited for, so its id stands for a writer that is gone.
  const std::string dead = std::to_string(child);
  // The link and the folder below have a fitting name and a dead writer's id; only their type
  // keeps them from being swept.
  ASSERT_EQ(::symlink(path.c_str(), dir.file(".a.tmp-" + dead + "-0123456789abcdef").c_str()), 0);
  makeDirectories(dir.file(".b.tmp-" + dead + "-0123456789abcdef"));
  EXPECT_THAT(removeAbandonedTemporaries(dir.path()), testing::ElementsAre(names[0]));
  EXPECT_THAT(namesIn(dir.path()), testing::UnorderedElementsAre(
                                       live, ".notes.tmp-12-short", ".a.tmp-" + dead + "-0123456789abcdef",
                                       ".b.tmp-" + dead + "-0123456789abcdef", "state.json"));
  // A missing folder gives an empty result here, while listDirectory throws for one.
  EXPECT_TRUE(removeAbandonedTemporaries(dir.file("missing")).empty());
}

TEST(FilesAtomicWrite, KeepsPermissionsAndReplacesLinkNotTarget) {
  TempDir dir;
  const std::string path = dir.file("script.sh");
  writeFileAtomically(path, "one");
  // The rename puts a new file in place of the old one, so the mode survives only if the write
  // copies it over.
  ASSERT_EQ(::chmod(path.c_str(), 0750), 0);
  writeFileAtomically(path, "two");
  EXPECT_EQ(statPath(path)->permissions, 0750u);

  const std::string target = dir.file("target.txt");
  const std::string link = dir.file("link.txt");
  writeFileAtomically(target, "target");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  // Renaming onto a link replaces the link's own entry, which is why the target keeps its text and
  // the name becomes a regular file.
  writeFileAtomically(link, "replaced");
  EXPECT_EQ(readFile(target), "target");
  EXPECT_FALSE(isSymlink(link));
  EXPECT_EQ(readFile(link), "replaced");
}

TEST(FilesStat, ReportsTypeSizeAndTime) {
  TempDir dir;
  const std::string file = dir.file("f.txt");
  writeFileAtomically(file, "12345");
  ASSERT_EQ(::symlink(file.c_str(), dir.file("l").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("gone").c_str(), dir.file("dangling").c_str()), 0);

  const auto status = statPath(file);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->type, FileType::file);
  EXPECT_EQ(status->size, 5u);
  const auto age = std::chrono::system_clock::now() - status->modified;
  // The absolute value also catches a modification time that lies in the future. Five minutes
  // leave room for a slow machine or a coarse clock.
  EXPECT_LT(std::chrono::abs(age), std::chrono::minutes(5));

  EXPECT_EQ(statPath(dir.path())->type, FileType::directory);
  EXPECT_EQ(statPath(dir.file("l"))->type, FileType::file);
  EXPECT_EQ(statPath(dir.file("l"), FollowLinks::no)->type, FileType::symlink);
  // Following a link whose target is absent counts as "nothing there", not as an error; with
  // FollowLinks::no the link itself is reported.
  EXPECT_EQ(statPath(dir.file("dangling")), std::nullopt);
  EXPECT_EQ(statPath(dir.file("dangling"), FollowLinks::no)->type, FileType::symlink);
  EXPECT_EQ(statPath(dir.file("missing")), std::nullopt);
  // A regular file used as a folder gives ENOTDIR rather than ENOENT from the system, and must
  // also come back as absent.
  EXPECT_EQ(statPath(dir.file("f.txt/below")), std::nullopt);

  EXPECT_TRUE(pathExists(file));
  EXPECT_TRUE(isFile(file));
  EXPECT_FALSE(isDirectory(file));
  EXPECT_TRUE(isDirectory(dir.path()));
  EXPECT_TRUE(isSymlink(dir.file("dangling")));
  EXPECT_FALSE(pathExists(dir.file("dangling")));
}

TEST(FilesDirectories, MakesListsAndRemoves) {
  TempDir dir;
  makeDirectories(dir.file("a/b/c"));
  makeDirectories(dir.file("a/b/c"));  // already there
  writeFileAtomically(dir.file("a/b/c/deep.txt"), "x");
  writeFileAtomically(dir.file("a/z.txt"), "x");
  writeFileAtomically(dir.file("a-b.txt"), "x");
  makeDirectories(dir.file("empty"));
  // A link back to the top: listed, never entered.
  ASSERT_EQ(::symlink(dir.path().c_str(), dir.file("a/loop").c_str()), 0);

  EXPECT_THAT(listDirectory(dir.path()), testing::ElementsAre(DirectoryEntry{"a", FileType::directory},
                                                              DirectoryEntry{"a-b.txt", FileType::file},
                                                              DirectoryEntry{"empty", FileType::directory}));
  // A folder's contents follow it directly. Sorting the full paths as plain strings would differ:
  // "-" comes before "/", which would put "a-b.txt" ahead of "a/b".
  EXPECT_THAT(
      listDirectory(dir.path(), Recursion::recursive),
      testing::ElementsAre(
          DirectoryEntry{"a", FileType::directory}, DirectoryEntry{"a/b", FileType::directory},
          DirectoryEntry{"a/b/c", FileType::directory}, DirectoryEntry{"a/b/c/deep.txt", FileType::file},
          DirectoryEntry{"a/loop", FileType::symlink}, DirectoryEntry{"a/z.txt", FileType::file},
          DirectoryEntry{"a-b.txt", FileType::file}, DirectoryEntry{"empty", FileType::directory}));
  EXPECT_THROW((void)listDirectory(dir.file("missing")), FileError);

  // A file in the way of a folder.
  EXPECT_THROW(makeDirectories(dir.file("a-b.txt/x")), FileError);
  // Repeating the call on an existing folder is fine, but an existing file of that name is an
  // error.
  EXPECT_THROW(makeDirectories(dir.file("a-b.txt")), FileError);

  renamePath(dir.file("a-b.txt"), dir.file("moved.txt"));
  EXPECT_TRUE(isFile(dir.file("moved.txt")));
  // The result tells whether something was removed: true the first time, false once the name is
  // gone, without an exception.
  EXPECT_TRUE(removePath(dir.file("moved.txt")));
  EXPECT_FALSE(removePath(dir.file("moved.txt")));
  EXPECT_THROW(removePath(dir.file("a")), FileError);  // not empty
  EXPECT_TRUE(removeAll(dir.file("a")));
  EXPECT_FALSE(pathExists(dir.file("a")));
  EXPECT_TRUE(isDirectory(dir.path()));  // the loop link was removed, not followed
  EXPECT_FALSE(removeAll(dir.file("a")));
}

// A file renamed beside the listing, as an atomic write renames its temporary file: an entry
// gone between the folder's read and its stat is left out, not a failure of the whole listing.
TEST(FilesDirectories, AListingWhileAFileIsRenamedBesideItLeavesOutWhatWent) {
  TempDir dir;
  writeFileAtomically(dir.file("kept.tovik"), "kept");
  writeFileAtomically(dir.file("late.tovik"), "late");
  // Shared by both threads, hence atomic. The writer swaps the name back and forth until this
  // turns false.
  std::atomic<bool> renaming{true};
  std::thread writer([&] {
    while (renaming.load()) {
      renamePath(dir.file("late.tovik"), dir.file(".late.tovik.tmp"));
      renamePath(dir.file(".late.tovik.tmp"), dir.file("late.tovik"));
    }
  });
  int failures = 0;
  // The gap between reading the folder and looking at an entry is short, so many rounds are needed
  // to hit it.
  for (int listing = 0; listing < 20000; ++listing) {
    try {
      (void)listDirectory(dir.path());
    } catch (const FileError&) {
      // Counted rather than thrown on, so that the loop always gets to the join; destroying a
      // thread that is still joinable would end the process.
      ++failures;
    }
  }
  // Must come before the join, which would otherwise wait for a writer that has no reason to stop.
  renaming = false;
  writer.join();
  EXPECT_EQ(failures, 0);
}

TEST(FilesTempDir, IsPrivateAndRemovedWithItsContents) {
  // Declared outside the block so the path is still known after the TempDir has gone.
  std::string kept;
  {
    TempDir dir("files-test");
    kept = dir.path();
    EXPECT_TRUE(isAbsolutePath(kept));
    EXPECT_THAT(fileName(kept), testing::StartsWith("files-test-"));
    EXPECT_EQ(statPath(kept)->permissions, 0700u);
    makeDirectories(dir.file("x/y"));
    writeFileAtomically(dir.file("x/y/z"), "z");
    // Without write permission on "x" an ordinary user cannot delete "y" from it, so the removal
    // has to deal with the mode first.
    ASSERT_EQ(::chmod(dir.file("x").c_str(), 0500), 0);
    // The folder now belongs to `moved`, under the same path. The moved-from `dir` is still
    // destroyed at the end of the block.
    TempDir moved = std::move(dir);
    EXPECT_EQ(moved.path(), kept);
  }
  EXPECT_FALSE(pathExists(kept));
}

}  // namespace
}  // namespace base
