#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/fold_state.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"

namespace tovik::editor {
namespace code_editor_open_documents_test {

struct OpenFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir dir{"code-editor-open"};
  bool failWrites = false;
  LocalEditorFileSystem files{base::AtomicWriteOptions{[this](const std::string&) {
    if (failWrites) throw std::runtime_error("disk full");
  }}};
  int made = 0;
  int externalChanges = 0;
  std::vector<std::string> kept;
  std::vector<std::string> logged;
  OpenDocuments documents{
      [this] {
        ++made;
        auto document = EditorDocument::create({&files, {}, nullptr});
        document->onExternalChange = [this] { ++externalChanges; };
        return document;
      },
      OpenDocuments::Options{nullptr, dir.file("recovery"),
                             [this](const std::string& path) { kept.push_back(path); },
                             [this](const std::string& line) { logged.push_back(line); }}};

  std::string fileWith(const std::string& name, const std::string& text) {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The writes of saves run on workers: they end too, however loaded the machine is.
  void settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; i < 3 || (saving() && std::chrono::steady_clock::now() < deadline); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      loop.runUntilIdle();
    }
  }
  bool saving() const {
    for (const OpenDocuments::StatePtr& state : documents.openFiles())
      if (state->document->saving()) return true;
    return false;
  }
  template <class T>
  T wait(base::Future<T> future) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
      settle();
    } while (!future.isReady() && std::chrono::steady_clock::now() < deadline);
    return future.get();
  }
  OpenDocuments::StatePtr activate(const std::string& path) { return wait(documents.activate(path)); }
};

TEST_F(OpenFixture, StartsOnTheScratchState) {
  EXPECT_EQ(documents.active(), documents.scratch());
  EXPECT_EQ(documents.scratch()->path, "");
  EXPECT_FALSE(documents.scratch()->document->path());
  EXPECT_EQ(made, 1);
}

TEST_F(OpenFixture, TwoActivationsAtOnceShareOneLoad) {
  const std::string path = fileWith("a.tovik", "A");
  auto first = documents.activate(path);
  auto second = documents.activate(path);
  settle();
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(made, 2);
  EXPECT_EQ(documents.openFiles().size(), 1u);
  EXPECT_EQ(documents.active(), first.get());
}

TEST_F(OpenFixture, ActivatingTheActivePathReadsNothing) {
  const std::string path = fileWith("a.tovik", "A");
  auto state = activate(path);
  fileWith("a.tovik", "changed on disk");
  EXPECT_EQ(activate(path), state);
  EXPECT_EQ(state->document->text(), "A");
}

TEST_F(OpenFixture, SwitchingWritesTheFileLeftAndReconcilesTheFileEntered) {
  const std::string a = fileWith("a.tovik", "A");
  const std::string b = fileWith("b.tovik", "B");
  auto stateA = activate(a);
  stateA->document->insertAtCursor("typed ");
  auto stateB = activate(b);
  EXPECT_EQ(base::readFile(a), "typed A");
  EXPECT_TRUE(stateA->document->watchSuspended());
  EXPECT_FALSE(stateB->document->watchSuspended());
  fileWith("a.tovik", "A from git");
  EXPECT_EQ(activate(a), stateA);
  EXPECT_EQ(stateA->document->text(), "A from git");
  stateB->document->insertAtCursor("mine ");
  (void)wait(documents.deactivate());
  EXPECT_EQ(documents.active(), documents.scratch());
  activate(a);
  stateB->document->insertAtCursor("more ");
  fileWith("b.tovik", "B from git");
  activate(b);
  EXPECT_EQ(externalChanges, 1);
  EXPECT_EQ(stateB->document->text(), "mine more B");
}

TEST_F(OpenFixture, AMissingFileLeavesTheActiveStateAsItWas) {
  auto state = activate(fileWith("a.tovik", "A"));
  EXPECT_EQ(activate(dir.file("missing.tovik")), state);
  EXPECT_EQ(documents.openFiles().size(), 1u);
  EXPECT_EQ(documents.active(), state);
  EXPECT_FALSE(state->document->watchSuspended());
}

TEST_F(OpenFixture, RetainClosesTheOthersAndWritesTheirChangesFirst) {
  const std::string a = fileWith("a.tovik", "A");
  const std::string b = fileWith("b.tovik", "B");
  auto stateA = activate(a);
  auto stateB = activate(b);
  stateB->document->insertAtCursor("unsaved ");
  wait(documents.retain({a}));
  EXPECT_EQ(base::readFile(b), "unsaved B");
  EXPECT_TRUE(stateB->document->disposed());
  EXPECT_EQ(documents.active(), documents.scratch());
  wait(documents.retain({}));
  EXPECT_TRUE(documents.openFiles().empty());
  EXPECT_TRUE(stateA->document->disposed());
}

TEST_F(OpenFixture, ADocumentWhoseLastWriteFailedIsKeptAndRecoveredAtShutdown) {
  const std::string a = fileWith("a.tovik", "A");
  auto state = activate(a);
  state->document->insertAtCursor("precious ");
  failWrites = true;
  wait(documents.retain({}));
  EXPECT_EQ(kept, std::vector<std::string>{a});
  EXPECT_EQ(documents.stateOf(a), state);
  EXPECT_FALSE(state->document->disposed());
  EXPECT_TRUE(state->document->dirty());
  wait(documents.disposeAll());
  EXPECT_TRUE(state->document->disposed());
  EXPECT_TRUE(documents.openFiles().empty());
  ASSERT_EQ(logged.size(), 1u);
  const auto files = base::listDirectory(dir.file("recovery"));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(base::readFile(dir.file("recovery/" + files[0].path)), "precious A");
  EXPECT_NE(logged[0].find(files[0].path), std::string::npos);
  EXPECT_EQ(base::readFile(a), "A");
}

TEST_F(OpenFixture, DisposeAllSavesEveryDirtyDocument) {
  const std::string a = fileWith("a.tovik", "A");
  const std::string b = fileWith("b.tovik", "B");
  activate(a)->document->insertAtCursor("1");
  activate(b)->document->insertAtCursor("2");
  wait(documents.disposeAll());
  EXPECT_EQ(base::readFile(a), "1A");
  EXPECT_EQ(base::readFile(b), "2B");
  EXPECT_TRUE(documents.scratch()->document->disposed());
  EXPECT_TRUE(logged.empty());
}

// What a signal's exit calls: nothing closes, every dirty buffer is on disk at once, and one
// that cannot be written is in a recovery file.
TEST_F(OpenFixture, SaveForExitWritesEveryDirtyBufferOrKeepsItInARecoveryFile) {
  const std::string a = fileWith("a.tovik", "A");
  const std::string b = fileWith("b.tovik", "B");
  auto first = activate(a);
  first->document->insertAtCursor("1");
  auto second = activate(b);
  wait(documents.saveForExit());
  EXPECT_EQ(base::readFile(a), "1A");
  EXPECT_FALSE(second->document->disposed());
  EXPECT_FALSE(base::isDirectory(dir.file("recovery")));

  second->document->insertAtCursor("2");
  failWrites = true;
  wait(documents.saveForExit());
  EXPECT_EQ(base::readFile(b), "B");
  const auto recovered = base::listDirectory(dir.file("recovery"));
  ASSERT_EQ(recovered.size(), 1u);
  EXPECT_EQ(base::readFile(dir.file("recovery/" + recovered[0].path)), "2B");
  EXPECT_EQ(documents.openFiles().size(), 2u);
  failWrites = false;
}

TEST_F(OpenFixture, RenameMovesTheStateAndTheActivePath) {
  const std::string a = fileWith("a.tovik", "A");
  auto state = activate(a);
  state->document->insertAtCursor("x");
  std::filesystem::rename(a, dir.file("b.tovik"));
  documents.rename(a, dir.file("b.tovik"));
  EXPECT_EQ(documents.activePath(), dir.file("b.tovik"));
  EXPECT_EQ(state->path, dir.file("b.tovik"));
  EXPECT_EQ(documents.stateOf(a), nullptr);
  documents.rename(dir.file("none"), dir.file("other"));
  wait(documents.flushAll());
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_EQ(base::readFile(dir.file("b.tovik")), "xA");
}

TEST_F(OpenFixture, FlushAllAndReconcileAllVisitEveryOpenFile) {
  const std::string a = fileWith("a.tovik", "A");
  const std::string b = fileWith("b.tovik", "B");
  auto stateA = activate(a);
  auto stateB = activate(b);
  stateA->document->insertAtCursor("1");
  stateB->document->insertAtCursor("2");
  wait(documents.flushAll());
  EXPECT_EQ(base::readFile(a), "1A");
  EXPECT_EQ(base::readFile(b), "2B");
  fileWith("a.tovik", "A2");
  fileWith("b.tovik", "B2");
  wait(documents.reconcileAll());
  EXPECT_EQ(stateA->document->text(), "A2");
  EXPECT_EQ(stateB->document->text(), "B2");
  EXPECT_FALSE(documents.scratch()->document->dirty());
}

// The editor closes (a project switch) while a file it asked for still loads: the load and the
// activation end without touching the documents that went, and answer no state.
TEST_F(OpenFixture, AnActivationStillLoadingWhenItsDocumentsGoAnswersNoStateAndTouchesNothing) {
  const std::string shown = fileWith("a.tovik", "A");
  const std::string loading = fileWith("b.tovik", "B");
  auto owner = std::make_unique<OpenDocuments>(
      [this] { return EditorDocument::create({&files, {}, nullptr}); }, OpenDocuments::Options{});
  ASSERT_TRUE(wait(owner->activate(shown)));
  base::Future<OpenDocuments::StatePtr> activation = owner->activate(loading);
  ASSERT_FALSE(activation.isReady());
  owner.reset();
  // What the documents held is taken again, as the studio goes on after the switch.
  std::vector<std::unique_ptr<OpenDocuments>> others;
  for (int i = 0; i < 4; ++i)
    others.push_back(std::make_unique<OpenDocuments>([this] { return EditorDocument::create({&files, {}, nullptr}); },
                                                     OpenDocuments::Options{}));
  EXPECT_EQ(wait(std::move(activation)), nullptr);
  for (const auto& other : others) EXPECT_TRUE(other->openFiles().empty());
}

}  // namespace code_editor_open_documents_test
}  // namespace tovik::editor
