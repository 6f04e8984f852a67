/*
 * Checks how EditorDocument and LocalEditorFileSystem share a file with the disk: autosave, saves
 * on workers, failed writes, changes by other programs, reloads and the project's boundary.
 * DiskFixture uses a real temporary folder but a clock moved by hand, so timers fire through
 * advance() while disk events and workers need settle() or one of the waits. An edit is written
 * after 1000 ms without another, and a change on disk is looked at after 500 ms of quiet.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/analysis_scheduler.h"
#include "editor/widgets/code_editor/autosave_scheduler.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/file_watcher.h"
#include "editor/widgets/code_editor/undo_stack.h"

namespace tovik::editor {
namespace code_editor_file_test {

using std::chrono::milliseconds;

// A real folder, a real inotify watch and a clock moved by hand.
struct DiskFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir dir{"code-editor-file"};
  // Atomic because the hook given to files runs on the worker that writes, while the test sets and
  // reads these on its own thread. They are declared before files so that they outlive the hook.
  std::atomic<int> writes = 0;
  std::atomic<bool> failWrites = false;
  // How many of the next writes wait a while before their rename, as on a slow disk.
  std::atomic<int> slowWrites = 0;
  LocalEditorFileSystem files{base::AtomicWriteOptions{[this](const std::string&) {
    if (slowWrites > 0) {
      --slowWrites;
      std::this_thread::sleep_for(milliseconds(300));
    }
    // Counted before the failure is thrown, so writes is the number of attempts that got as far as
    // the rename, not of files replaced.
    ++writes;
    if (failWrites) throw std::runtime_error("interrupted before the rename");
  }}};
  int externalChanges = 0;

  // Writes directly to the path, past the file system under test, so it plays the part of another
  // program and leaves writes as it is. Missing parent folders are made on the way.
  std::string fileWith(const std::string& name, const std::string& text) {
    const std::string path = dir.file(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string contentOf(const std::string& path) { return base::readFile(path); }

  // Lets the loop take in what the disk reported (inotify) and finish what is ready, the saves
  // on their workers included, however loaded the machine is.
  void settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Runs at least three rounds, then goes on while a document is still saving. The limit is in
    // real time, so a save that hangs ends in a failed expectation instead of a test that does not
    // return. The fake clock stands still here, so settling alone does not bring a debounce timer
    // closer.
    for (int i = 0; i < 3 || (anySaving() && std::chrono::steady_clock::now() < deadline); ++i) {
      std::this_thread::sleep_for(milliseconds(5));
      loop.runUntilIdle();
    }
  }
  bool anySaving() const {
    return std::any_of(opened.begin(), opened.end(), [](const std::weak_ptr<EditorDocument>& weak) {
      const std::shared_ptr<EditorDocument> document = weak.lock();
      return document && document->saving();
    });
  }
  // Weak, so that the fixture does not keep a document alive after its test lets go of it. Only
  // documents from open() are listed; for one made directly with EditorDocument::create(),
  // settle() does its three rounds and does not look at saving().
  std::vector<std::weak_ptr<EditorDocument>> opened;
  void advance(int ms) {
    clock.advance(milliseconds(ms));
    settle();
  }
  template <class T>
  T wait(base::Future<T> future) {
    settle();
    // An error from the operation is thrown again here, which is what the EXPECT_THROW checks
    // around wait() rely on.
    return future.get();
  }
  // The same for work on a worker thread, however loaded the machine is.
  template <class T>
  T waitForWorker(base::Future<T> future) {
    // Joining a text is not a save, so settle() would not wait for it; this looks at the future
    // itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!future.isReady() && std::chrono::steady_clock::now() < deadline) settle();
    return future.get();
  }
  std::shared_ptr<EditorDocument> open(const std::string& path) {
    auto document = EditorDocument::create({&files, {}, nullptr});
    opened.push_back(document);
    // Set before the load, and shared: the counter adds up the reports of all documents a test has
    // opened this way.
    document->onExternalChange = [this] { ++externalChanges; };
    wait(document->loadFile(path));
    return document;
  }
};

TEST_F(DiskFixture, ThreeKeysAFewHundredMillisecondsApartGiveOneWrite) {
  auto document = open(fileWith("main.tovik", "Column"));
  // Each key starts the second of quiet again. The last is typed at 600 ms and the loop ends at
  // 900, so 699 more make 999 ms of quiet and the write comes with the next millisecond.
  for (const char* key : {"a", "b", "c"}) {
    document->insertAtCursor(key);
    advance(300);
  }
  EXPECT_EQ(writes, 0);
  advance(699);
  EXPECT_EQ(writes, 0);
  advance(1);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(contentOf(*document->path()), "abcColumn");
  EXPECT_FALSE(document->dirty());
  EXPECT_EQ(document->savedText(), "abcColumn");
  advance(3000);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(externalChanges, 0);
}

// The text is shared, not copied, with whoever reads it: what was handed out never changes.
TEST_F(DiskFixture, AHandedOutTextStaysAsItWasThroughEditsSavesAndUndo) {
  auto document = open(fileWith("main.tovik", "Column"));
  const std::shared_ptr<const std::string> loaded = document->sharedText();
  EXPECT_EQ(*loaded, "Column");
  EXPECT_EQ(document->sharedText(), loaded) << "joined again without an edit";
  const std::string_view line = document->lines().at(0);
  // The line has to point into the loaded string itself, so whatever holds the lines must also
  // keep that string alive.
  EXPECT_TRUE(line.data() >= loaded->data() && line.data() + line.size() <= loaded->data() + loaded->size())
      << "the lines hold a copy of the loaded text";
  document->insertAtCursor("a");
  const std::shared_ptr<const std::string> edited = document->sharedText();
  advance(1000);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(document->savedText(), "aColumn");
  document->undo();
  EXPECT_EQ(document->text(), "Column");
  // Undo brings back the text that was loaded, but the disk now holds "aColumn". Dirty is measured
  // against what was last saved, so the document needs saving again.
  EXPECT_TRUE(document->dirty());
  EXPECT_EQ(document->savedText(), "aColumn");
  EXPECT_EQ(*loaded, "Column");
  EXPECT_EQ(*edited, "aColumn");
  document->redo();
  EXPECT_EQ(document->text(), "aColumn");
}

// A large document's text is joined on a worker from the lines as they were when it was asked
// for; the loop keeps it as the document's text only while the lines stay so.
TEST_F(DiskFixture, ATextJoinedOnAWorkerIsOfTheLinesWhenAskedAndKeptWhileTheyStaySo) {
  auto document = open(fileWith("main.tovik", "Column\n  Text"));
  const std::shared_ptr<const std::string> loaded = document->sharedText();
  EXPECT_EQ(waitForWorker(document->sharedTextOffLoop()), loaded) << "joined again without an edit";
  document->insertAtCursor("a");
  base::Future<std::shared_ptr<const std::string>> before = document->sharedTextOffLoop();
  // An edit while the worker joins changes neither what it reads nor the document's text.
  document->insertAtCursor("b");
  const std::shared_ptr<const std::string> stale = waitForWorker(std::move(before));
  EXPECT_EQ(*stale, "aColumn\n  Text");
  // Pointers are compared, not contents: the join was finished for lines that have since changed,
  // so its result goes to the asker but must not become the document's text.
  EXPECT_NE(document->sharedText(), stale);
  EXPECT_EQ(*document->sharedText(), "abColumn\n  Text");
  document->insertAtCursor("c");
  const std::shared_ptr<const std::string> joined = waitForWorker(document->sharedTextOffLoop());
  EXPECT_EQ(*joined, "abcColumn\n  Text");
  EXPECT_EQ(document->sharedText(), joined) << "joined again on the loop";
  // Back at the text last read, the join hands out that very text.
  for (int i = 0; i < 3; ++i) document->undo();
  EXPECT_EQ(waitForWorker(document->sharedTextOffLoop()), loaded);
  EXPECT_EQ(*loaded, "Column\n  Text");
}

// Who asks for the text while a join of the same lines runs (the analysis after the editor)
// waits for that join: one copy of a large text, not two.
TEST_F(DiskFixture, AskersDuringAJoinOfTheSameLinesShareItsText) {
  auto document = open(fileWith("main.tovik", "Column\n  Text"));
  document->insertAtCursor("a");
  base::Future<std::shared_ptr<const std::string>> first = document->sharedTextOffLoop();
  base::Future<std::shared_ptr<const std::string>> second = document->sharedTextOffLoop();
  // This edit changes the lines while the first join may still be running, so the third request
  // cannot share it and needs a join of its own.
  document->insertAtCursor("b");
  base::Future<std::shared_ptr<const std::string>> third = document->sharedTextOffLoop();
  const std::shared_ptr<const std::string> joined = waitForWorker(std::move(first));
  EXPECT_EQ(waitForWorker(std::move(second)), joined);
  EXPECT_EQ(*joined, "aColumn\n  Text");
  const std::shared_ptr<const std::string> later = waitForWorker(std::move(third));
  EXPECT_EQ(*later, "abColumn\n  Text");
  EXPECT_EQ(document->sharedText(), later);
}

TEST_F(DiskFixture, AWriteStoppedBeforeItsRenameKeepsTheOldFileAndTheDirtyBuffer) {
  const std::string path = fileWith("main.tovik", "old");
  auto document = open(path);
  std::exception_ptr reported;
  document->onSaveError = [&](std::exception_ptr error) { reported = error; };
  failWrites = true;
  document->insertAtCursor("new ");
  advance(1000);
  EXPECT_EQ(writes, 1);
  // The hook throws after the new text went to a temporary file but before the rename, so the old
  // content is still in place under the real name.
  EXPECT_EQ(contentOf(path), "old");
  EXPECT_TRUE(document->dirty());
  EXPECT_EQ(document->savedText(), "old");
  EXPECT_TRUE(document->lastSaveError());
  EXPECT_TRUE(reported);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename(), "main.tovik") << "a temporary file was left behind";
  }
  // The next edit retries, one second later.
  advance(5000);
  // Failure starts no timer of its own: five seconds pass without a second attempt, and it takes
  // the edit below to bring one.
  EXPECT_EQ(writes, 1);
  failWrites = false;
  document->insertAtCursor("!");
  advance(1000);
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(contentOf(path), "new !old");
  EXPECT_FALSE(document->lastSaveError());
  EXPECT_FALSE(document->dirty());
}

// Makes a folder refuse new files, also for the superuser (who ignores permission bits).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
    // Permission bits do not stop the superuser, so the folder is made immutable instead. Not
    // every file system supports that; locked_ then stays false and the test skips itself.
    if (geteuid() == 0) {
      locked_ = std::system(("chattr +i '" + folder_ + "' 2>/dev/null").c_str()) == 0;
    } else {
      locked_ = ::chmod(folder_.c_str(), 0555) == 0;
    }
  }
  // Unlocks even when a failed assertion leaves the test early, because the fixture could not
  // delete its temporary folder otherwise. Calling unlock() a second time does nothing.
  ~ReadOnlyFolder() { unlock(); }
  bool locked() const { return locked_; }
  void unlock() {
    if (!locked_) return;
    if (geteuid() == 0) {
      (void)std::system(("chattr -i '" + folder_ + "'").c_str());
    } else {
      ::chmod(folder_.c_str(), 0755);
    }
    locked_ = false;
  }

 private:
  std::string folder_;
  bool locked_ = false;
};

TEST_F(DiskFixture, AWriteIntoAReadOnlyFolderStaysDirtyAndIsRetried) {
  const std::string path = fileWith("locked/main.tovik", "old");
  auto document = open(path);
  // Locked only once the file exists and is loaded. A save creates its temporary file next to the
  // target, which the locked folder refuses although the file's own permissions would allow
  // writing.
  ReadOnlyFolder folder(dir.file("locked"));
  if (!folder.locked()) GTEST_SKIP() << "this file system cannot make a folder read-only";
  document->insertAtCursor("x");
  advance(1000);
  EXPECT_TRUE(document->dirty());
  EXPECT_TRUE(document->lastSaveError());
  EXPECT_EQ(contentOf(path), "old");
  folder.unlock();
  document->insertAtCursor("y");
  advance(1000);
  EXPECT_FALSE(document->dirty());
  EXPECT_EQ(contentOf(path), "xyold");
}

TEST_F(DiskFixture, AnEditWhileTheWriteRunsStaysDirtyAndIsWrittenNext) {
  const std::string path = fileWith("main.tovik", "");
  auto document = open(path);
  document->insertAtCursor("a");
  // The save takes the text as it is at the call, "a". The "b" typed afterwards is not part of it,
  // so the document is still dirty when the write ends.
  base::Future<bool> save = document->saveFile();
  // The write runs on a worker: the loop takes this edit meanwhile.
  document->insertAtCursor("b");
  EXPECT_TRUE(wait(std::move(save)));
  EXPECT_EQ(contentOf(path), "a");
  EXPECT_EQ(document->savedText(), "a");
  EXPECT_TRUE(document->dirty());
  // Flushing writes at once instead of waiting for the timer and answers whether it wrote; the
  // second call finds nothing left to do and gives false.
  EXPECT_TRUE(wait(document->flushAutosave()));
  EXPECT_EQ(contentOf(path), "ab");
  EXPECT_FALSE(document->dirty());
  EXPECT_FALSE(wait(document->flushAutosave()));
}

// Writes run on workers one at a time: a second save waits for the first, however slow its
// disk, so the newest text is the one left on disk.
TEST_F(DiskFixture, SavesAskedWhileAWriteWaitsForTheDiskLandInTheirOrder) {
  const std::string path = fileWith("main.tovik", "");
  auto document = open(path);
  // Only the first write is held up, for 300 ms of real time before its rename. If both ran at
  // once the second would finish earlier, and the late rename would put "a" back over "ab".
  slowWrites = 1;
  document->insertAtCursor("a");
  base::Future<bool> first = document->saveFile();
  document->insertAtCursor("b");
  base::Future<bool> second = document->saveFile();
  EXPECT_TRUE(waitForWorker(std::move(first)));
  EXPECT_TRUE(waitForWorker(std::move(second)));
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(contentOf(path), "ab");
  EXPECT_FALSE(document->dirty());
  advance(3000);
  EXPECT_EQ(externalChanges, 0);
}

TEST_F(DiskFixture, FlushWaitsForTheRunningWriteThenWritesOnlyWhenStillDirty) {
  const std::string path = fileWith("main.tovik", "");
  auto document = open(path);
  document->insertAtCursor("a");
  base::Future<bool> save = document->saveFile();
  // The running save already covers the whole text, so after waiting for it the flush finds a
  // clean document, writes nothing and answers false. That is also why save is ready to be read
  // right after.
  base::Future<bool> flush = document->flushAutosave();
  EXPECT_FALSE(wait(std::move(flush)));
  EXPECT_TRUE(save.get());
  EXPECT_EQ(writes, 1);
}

TEST_F(DiskFixture, SavingTheScratchDocumentWritesNothing) {
  auto document = EditorDocument::create({&files, {}, nullptr});
  document->insertAtCursor("x");
  // A document without a path has nowhere to write: the save answers false, and the edit leads to
  // no autosave either.
  EXPECT_FALSE(wait(document->saveFile()));
  advance(2000);
  EXPECT_EQ(writes, 0);
}

TEST_F(DiskFixture, SavesKeepPermissionsAndLinks) {
  const std::string target = fileWith("real.tovik", "one");
  ::chmod(target.c_str(), 0640);
  const std::string link = dir.file("link.tovik");
  std::filesystem::create_symlink("real.tovik", link);
  auto document = open(link);
  document->insertAtCursor("x");
  EXPECT_TRUE(wait(document->saveFile()));
  // A rename onto the link's own name would put a plain file in its place, so the save has to find
  // the target first and replace that. The mode is checked too, since the replacement is a new
  // file that does not inherit it.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(contentOf(target), "xone");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(DiskFixture, ALineEndingInCarriageReturnIsWrittenBackUnchanged) {
  const std::string path = fileWith("crlf.tovik", "a\r\nb\r\n");
  auto document = open(path);
  // The "\r" belongs to the line, so column 1 is between "b" and "\r", and the typed letter lands
  // before the line ending.
  document->setCursor({1, 1});
  document->insertAtCursor("c");
  EXPECT_TRUE(wait(document->saveFile()));
  EXPECT_EQ(contentOf(path), "a\r\nbc\r\n");
}

TEST_F(DiskFixture, AFileThatIsNotUtf8FailsToLoadAndIsLeftAlone) {
  // In UTF-8 the byte E9 announces two more bytes, and here the file ends instead. The failed load
  // leaves the document without a path, so text typed later cannot overwrite the file.
  const std::string path = fileWith("latin1.tovik", "caf\xE9");
  auto document = EditorDocument::create({&files, {}, nullptr});
  auto load = document->loadFile(path);
  settle();
  EXPECT_THROW(load.get(), base::FileError);
  EXPECT_FALSE(document->path());
  document->insertAtCursor("x");
  advance(2000);
  EXPECT_EQ(contentOf(path), "caf\xE9");
  auto missing = EditorDocument::create({&files, {}, nullptr});
  // A missing file is not an error: the load ends normally and the document just stays without a
  // path.
  wait(missing->loadFile(dir.file("nothing.tovik")));
  EXPECT_FALSE(missing->path());
}

TEST_F(DiskFixture, OwnWritesNeverReportAnExternalChange) {
  auto document = open(fileWith("main.tovik", "Column"));
  for (int i = 0; i < 3; ++i) {
    document->insertAtCursor("x");
    advance(1000);
    // With these 250 ms the next edit comes while the watcher's 500 ms after the save are still
    // running, so saves and checks of the document's own writes overlap.
    advance(250);
  }
  advance(3000);
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(externalChanges, 0);
}

TEST_F(DiskFixture, AnotherProgramWritingJustAfterAnAutosaveIsNoticed) {
  const std::string path = fileWith("main.tovik", "Column");
  auto document = open(path);
  document->insertAtCursor("x");
  advance(1000);
  ASSERT_EQ(writes, 1);
  advance(200);
  // The other program writes only 200 ms after the autosave. Disregarding all disk events for a
  // while after a save would lose this change, so it has to be told apart by what the file holds.
  ASSERT_EQ(std::system(("sh -c 'printf Row > " + path + "'").c_str()), 0);
  settle();
  advance(300);
  EXPECT_EQ(externalChanges, 0);
  advance(500);
  EXPECT_EQ(externalChanges, 1);
  // The watcher only reports: even a clean buffer keeps its text until reconcileWithDisk() is
  // called.
  EXPECT_EQ(document->text(), "xColumn");
}

TEST_F(DiskFixture, WatcherChecksTheDocumentAfterQuietAndIgnoresOtherFiles) {
  const std::string path = fileWith("main.tovik", "Column");
  auto document = open(path);
  fileWith("other.tovik", "Row");
  advance(499);
  // Neither a neighbour in the same folder nor a file in a subfolder leads to a report. The
  // document's own file below is reported once 500 ms have passed, not at 400.
  fileWith("sub/deeper.tovik", "Row");
  advance(600);
  EXPECT_EQ(externalChanges, 0);
  fileWith("main.tovik", "Changed");
  advance(400);
  EXPECT_EQ(externalChanges, 0);
  advance(100);
  EXPECT_EQ(externalChanges, 1);
  EXPECT_EQ(document->text(), "Column");
  // Deleting the file raises events too, but with nothing to compare against there is no report.
  std::filesystem::remove(path);
  advance(600);
  EXPECT_EQ(externalChanges, 1);
}

TEST_F(DiskFixture, SuspendedDocumentsAreNotWatched) {
  const std::string path = fileWith("main.tovik", "Column");
  auto document = open(path);
  document->suspendWatch();
  fileWith("main.tovik", "Changed");
  advance(1000);
  EXPECT_EQ(externalChanges, 0);
  document->resumeWatch();
  fileWith("main.tovik", "Again");
  advance(600);
  // One report in all: the write made while suspended brought none, and the one after resuming is
  // noticed as usual.
  EXPECT_EQ(externalChanges, 1);
}

TEST_F(DiskFixture, OneWatchPerFolderWhateverTheSubscribers) {
  auto first = open(fileWith("a.tovik", "A"));
  auto second = open(fileWith("b.tovik", "B"));
  auto elsewhere = open(fileWith("sub/c.tovik", "C"));
  // Two documents in the same folder share a watch and the one in "sub" has its own, which makes
  // two. A change to a.tovik is still reported to its own document alone, and a watch ends when
  // the last document using it is disposed.
  EXPECT_EQ(files.activeWatchCount(), 2u);
  fileWith("a.tovik", "A2");
  advance(600);
  EXPECT_EQ(externalChanges, 1);
  first->dispose();
  second->dispose();
  elsewhere->dispose();
  EXPECT_EQ(files.activeWatchCount(), 0u);
}

TEST_F(DiskFixture, ReconcilingReloadsACleanBufferAsAnUndoableStep) {
  const std::string path = fileWith("main.tovik", "one");
  auto document = open(path);
  fileWith("main.tovik", "two");
  // Looks at the disk at once, without the watcher's wait. The buffer is clean, so the new content
  // is taken over silently.
  wait(document->reconcileWithDisk());
  EXPECT_EQ(document->text(), "two");
  EXPECT_FALSE(document->dirty());
  EXPECT_EQ(externalChanges, 0);
  document->undo();
  EXPECT_EQ(document->text(), "one");
  EXPECT_TRUE(document->dirty());
  // Undoing the reload is an edit like any other: the buffer now differs from the "two" on disk,
  // so autosave writes "one" back.
  advance(1000);
  EXPECT_EQ(contentOf(path), "one");
}

TEST_F(DiskFixture, ReconcilingReportsADirtyBufferUntouched) {
  const std::string path = fileWith("main.tovik", "one");
  auto document = open(path);
  document->insertAtCursor("mine ");
  fileWith("main.tovik", "theirs");
  // The clock has not moved, so the typed text is still unsaved. Both sides have changed, and the
  // document reports that instead of choosing; once the file is gone, a second call adds no
  // report.
  wait(document->reconcileWithDisk());
  EXPECT_EQ(externalChanges, 1);
  EXPECT_EQ(document->text(), "mine one");
  std::filesystem::remove(path);
  wait(document->reconcileWithDisk());
  EXPECT_EQ(externalChanges, 1);
}

TEST_F(DiskFixture, GitCheckoutReloadsCleanBuffersAndReportsDirtyOnes) {
  // The identity is given on the command line so that committing works on a machine without any
  // git configuration.
  const std::string git = "cd '" + dir.path() + "' && git -c user.email=t@t -c user.name=t ";
  const std::string clean = fileWith("clean.tovik", "Column v1");
  const std::string dirty = fileWith("dirty.tovik", "Row v1");
  ASSERT_EQ(std::system((git + "init -q && " + git + "add -A && " + git + "commit -qm v1").c_str()), 0);
  fileWith("clean.tovik", "Column v2");
  fileWith("dirty.tovik", "Row v2");
  ASSERT_EQ(std::system((git + "commit -qam v2").c_str()), 0);
  auto cleanDocument = open(clean);
  auto dirtyDocument = open(dirty);
  dirtyDocument->insertAtCursor("typing ");
  // Drops the pending write, so that what the checkout puts on disk is not overwritten and can be
  // compared at the end.
  dirtyDocument->cancelAutosave();
  ASSERT_EQ(std::system((git + "checkout -q HEAD~1 -- clean.tovik dirty.tovik").c_str()), 0);
  wait(cleanDocument->reconcileWithDisk());
  wait(dirtyDocument->reconcileWithDisk());
  EXPECT_EQ(cleanDocument->text(), "Column v1");
  EXPECT_EQ(dirtyDocument->text(), "typing Row v2");
  EXPECT_EQ(externalChanges, 1);
  EXPECT_EQ(contentOf(dirty), "Row v1");
}

TEST_F(DiskFixture, ImportsAreReadOnlyFromInsideTheProject) {
  fileWith("project/parts/header.tovik", "Text");
  fileWith("secret.tovik", "Secret");
  const std::string main = fileWith("project/pages/main.tovik", "Column");
  // The third argument supplies the project's folder. Import names are resolved from the
  // document's own folder and get the .tovik ending, so "../parts/header" means
  // project/parts/header.tovik.
  auto document = EditorDocument::create({&files, {}, [this] { return std::optional(dir.file("project")); }});
  wait(document->loadFile(main));
  EXPECT_EQ(wait(document->loadImport("../parts/header")), "Text");
  EXPECT_EQ(wait(document->loadImport("../../secret")), std::nullopt);
  EXPECT_EQ(wait(document->loadImport("../../etc/passwd")), std::nullopt);
  EXPECT_EQ(wait(document->loadImport("/etc/passwd")), std::nullopt);
  // The link's own path is inside the project and only its target is outside, so the check has to
  // be made on the resolved path.
  std::filesystem::create_symlink(dir.file("secret.tovik"), dir.file("project/pages/leak.tovik"));
  EXPECT_EQ(wait(document->loadImport("leak")), std::nullopt);
  auto loose = EditorDocument::create({&files, {}, nullptr});
  wait(loose->loadFile(main));
  // Without a project folder there is no boundary to check against, so even the import that worked
  // above gives nothing.
  EXPECT_EQ(wait(loose->loadImport("../parts/header")), std::nullopt);
}

TEST_F(DiskFixture, InsideTheProjectNoOperationFollowsALinkOutOfIt) {
  namespace fs = std::filesystem;
  const std::string secret = fileWith("secret.tovik", "Secret");
  const std::string real = fileWith("project/real.tovik", "Real");
  fs::create_directories(dir.file("outside"));
  // Here the boundary is set on the file system itself, so it holds for its operations whether or
  // not a document is involved.
  files.setProjectRoot(dir.file("project"));
  fs::create_symlink("real.tovik", dir.file("project/in.tovik"));
  fs::create_symlink(secret, dir.file("project/leak.tovik"));
  fs::create_directory_symlink(dir.file("outside"), dir.file("project/out"));
  fs::create_symlink(dir.file("outside/missing.tovik"), dir.file("project/dangling.tovik"));

  // A link to a file of the project is still written at its target.
  auto inside = open(dir.file("project/in.tovik"));
  inside->insertAtCursor("x");
  EXPECT_TRUE(wait(inside->saveFile()));
  EXPECT_EQ(contentOf(real), "xReal");
  EXPECT_TRUE(fs::is_symlink(dir.file("project/in.tovik")));

  auto leak = EditorDocument::create({&files, {}, nullptr});
  try {
    wait(leak->loadFile(dir.file("project/leak.tovik")));
    ADD_FAILURE() << "opened a link out of the project";
  } catch (const base::FileError& error) {
    EXPECT_EQ(error.errorNumber(), EACCES);
    EXPECT_NE(std::string(error.what()).find("leads out of the project"), std::string::npos) << error.what();
  }
  // The paths get out in different ways: through a link at the end, a link whose target does not
  // exist yet and would be created by writing, or a linked folder in the middle. They are kept as
  // functions so that each operation starts only when the loop below runs it and waits for its
  // error.
  const std::function<base::Future<void>()> refused[] = {
      [&] { return files.writeFile(dir.file("project/leak.tovik"), "typed"); },
      [&] { return files.writeFile(dir.file("project/dangling.tovik"), "typed"); },
      [&] { return files.writeFile(dir.file("project/out/new.tovik"), "typed"); },
      [&] { return files.createFile(dir.file("project/out/created.tovik")); },
      [&] { return files.createDirectory(dir.file("project/out/folder")); },
      [&] { return files.copy(real, dir.file("project/out/copy.tovik")); },
      [&] { return files.copy(dir.file("project/leak.tovik"), dir.file("project/copy.tovik")); },
      [&] { return files.rename(real, dir.file("project/out/moved.tovik")); },
      [&] { return files.deletePath(dir.file("project/out/anything")); },
  };
  for (const auto& operation : refused) EXPECT_THROW(wait(operation()), base::FileError);
  // Throwing is not enough: an operation could fail after doing part of its work, so these lines
  // check that nothing outside was changed and no copy was left inside.
  EXPECT_EQ(contentOf(secret), "Secret");
  EXPECT_TRUE(fs::is_empty(dir.file("outside")));
  EXPECT_FALSE(fs::exists(dir.file("project/copy.tovik")));

  // A link itself is moved or removed anywhere, never its target; outside the project the rule
  // does not apply.
  wait(files.rename(dir.file("project/leak.tovik"), dir.file("project/leak2.tovik")));
  wait(files.deletePath(dir.file("project/out")));
  EXPECT_TRUE(fs::is_directory(dir.file("outside")));
  wait(files.writeFile(dir.file("elsewhere.tovik"), "free"));
  EXPECT_EQ(contentOf(dir.file("elsewhere.tovik")), "free");
  EXPECT_EQ(contentOf(secret), "Secret");
}

TEST_F(DiskFixture, OpeningADocumentRemovesTemporaryFilesOfSavesThatDied) {
  const std::string path = fileWith("pages/main.tovik", "Column");
  // No process can have this id: its save ended before the rename.
  const std::string dead = fileWith("pages/.main.tovik.tmp-999999999-0123456789abcdef", "Col");
  // Carries the id of this very process, so it could belong to a save that is still running and
  // has to stay.
  const std::string live =
      fileWith("pages/.main.tovik.tmp-" + std::to_string(::getpid()) + "-0123456789abcdef", "C");
  auto document = open(path);
  EXPECT_EQ(document->text(), "Column");
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(live));
}

TEST_F(DiskFixture, RenameMovesTheWatchAndDropsThePendingWrite) {
  const std::string path = fileWith("old.tovik", "text");
  auto document = open(path);
  document->insertAtCursor("x");
  std::filesystem::rename(path, dir.file("new.tovik"));
  document->updatePathAfterRename(dir.file("new.tovik"));
  // This goes past the second after which the typed "x" would have been written. A write to the
  // old path would bring the renamed file back under its former name, so the pending one is
  // dropped and the text stays dirty until the next edit saves both letters.
  advance(1500);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(document->dirty());
  document->insertAtCursor("y");
  advance(1000);
  EXPECT_EQ(contentOf(dir.file("new.tovik")), "xytext");
}

TEST_F(DiskFixture, DisposedDocumentsIgnoreLaterTimers) {
  const std::string path = fileWith("main.tovik", "text");
  auto document = open(path);
  document->insertAtCursor("x");
  // Disposed with an autosave and an analysis still pending, and the file is changed afterwards;
  // all three must come to nothing although the document object is still held here.
  document->dispose();
  fileWith("main.tovik", "changed");
  advance(2000);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(externalChanges, 0);
  EXPECT_FALSE(document->analysisScheduler().isScheduled());
}

}  // namespace code_editor_file_test
}  // namespace tovik::editor
