/*
 * Checks the bridge that turns platform text input into document edits, and how an open document
 * follows a file renamed on disk. The bridge gets its document from a callback, which may return
 * null, and reaches the platform through the client that attach() puts on a focus node. The rename
 * test needs real files, a worker and fake time, which the fixture supplies together with
 * settle().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_text_input_bridge.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/code_editor/undo_stack.h"
#include "quillon/focus/focus_node.h"

namespace tovik::editor {
namespace text_input_bridge_test {

using std::chrono::milliseconds;

struct BridgeFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir dir{"editor-text-input"};
  LocalEditorFileSystem files;

  // Sleeps in real time so that workers can finish, then runs what they posted. The fake clock
  // does not move here, so delayed work stays pending until a test advances it.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      std::this_thread::sleep_for(milliseconds(2));
      loop.runUntilIdle();
    }
  }
};

TEST_F(BridgeFixture, TheNewlineActionBreaksTheLineAtEveryCursorAsOneUndoStep) {
  auto document = EditorDocument::create();
  document->setText("ab\ncd\nef");
  document->setCursors({{{0, 1}, {0, 1}}, {{1, 1}, {1, 1}}, {{2, 1}, {2, 1}}});
  EditorTextInputBridge bridge([document] { return document; });
  bridge.performAction("newline");
  EXPECT_EQ(document->text(), "a\nb\nc\nd\ne\nf");
  bridge.performAction("done");
  bridge.performSelector("moveRight:");
  EXPECT_EQ(document->text(), "a\nb\nc\nd\ne\nf");
  // A single undo takes back all three breaks; the two ignored calls added no step of their own.
  document->undo();
  EXPECT_EQ(document->text(), "ab\ncd\nef");
}

TEST_F(BridgeFixture, TheInputsNewlineActionReachesTheDocument) {
  auto document = EditorDocument::create();
  document->setText("ab");
  document->setCursor({0, 1});
  quillon::FocusNode node("editor");
  EditorTextInputBridge bridge([document] { return document; });
  bridge.attach(node);
  quillon::TextInputClient* client = quillon::textInputClientOf(&node);
  ASSERT_NE(client, nullptr);
  client->performAction(quillon::TextInputClientAction::newline);
  EXPECT_EQ(document->text(), "a\nb");
  client->performAction(quillon::TextInputClientAction::done);
  EXPECT_EQ(document->text(), "a\nb");
}

TEST_F(BridgeFixture, TheConnectionIsOpenOnlyBetweenAttachAndDetachOrClose) {
  quillon::FocusNode node("editor");
  EditorTextInputBridge bridge([] { return std::shared_ptr<EditorDocument>(); });
  EXPECT_EQ(quillon::textInputClientOf(&node), nullptr);
  bridge.attach(node);
  EXPECT_TRUE(bridge.attached());
  EXPECT_NE(quillon::textInputClientOf(&node), nullptr);
  bridge.connectionClosed();
  EXPECT_EQ(quillon::textInputClientOf(&node), nullptr);
  bridge.attach(node);
  bridge.detach();
  EXPECT_FALSE(bridge.attached());
  EXPECT_EQ(quillon::textInputClientOf(&node), nullptr);
  bridge.performAction("newline");  // no document: nothing to do
}

TEST_F(BridgeFixture, ARenamedFileWithPendingEditsWritesNothingUnderItsOldPath) {
  const std::string oldPath = dir.file("old.tovik");
  const std::string newPath = dir.file("new.tovik");
  base::writeFileAtomically(oldPath, "Column");
  OpenDocuments open([this] { return EditorDocument::create({&files, {}, nullptr}); }, {});
  base::Future<OpenDocuments::StatePtr> activated = open.activate(oldPath);
  settle();
  activated.get();
  open.active()->document->setText("Column\n  Text");
  // The file moves on disk first and the open document is told afterwards, with its edit still
  // unsaved.
  std::filesystem::rename(oldPath, newPath);
  open.rename(oldPath, newPath);
  // Gives a delayed write five fake seconds to show itself: one still aimed at the old path would
  // create that file again.
  clock.advance(milliseconds(5000));
  settle();

  EXPECT_FALSE(std::filesystem::exists(oldPath));
  EXPECT_EQ(*open.activePath(), newPath);
  EXPECT_EQ(open.active()->document->path(), newPath);
  EXPECT_TRUE(open.active()->document->dirty());
  base::Future<bool> flushed = open.active()->document->flushAutosave();
  // The write runs on a worker.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!flushed.isReady() && std::chrono::steady_clock::now() < deadline) settle();
  flushed.get();
  EXPECT_EQ(base::readFile(newPath), "Column\n  Text");
  EXPECT_FALSE(std::filesystem::exists(oldPath));
  // Closing is waited for while the loop, the files and the directory still exist.
  base::Future<void> closed = open.disposeAll();
  settle();
  closed.get();
}

}  // namespace text_input_bridge_test
}  // namespace tovik::editor
