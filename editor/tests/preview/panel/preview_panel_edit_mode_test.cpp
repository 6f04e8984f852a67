/*
 * Drives a preview panel in edit mode with toolbar actions, key presses and direct calls to its
 * board editor, then reads the outcome from the files on disk, the board's specs and the mounted
 * views. The test class writes a small project, opens it and shows the panel, and a test calls
 * enterEditMode() when it wants a board. Edits answer through futures, which finish() settles and
 * unwraps; an edit's optional result holds a failure text, so an empty one means success. Undo is
 * checked with key chords, and failing writes come from a flag that the panel's file system reads.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/async/future_errors.h"
#include "base/files/file_system.h"
#include "editor/core/edit/edit_commands.h"
#include "editor/core/edit/edit_controller.h"
#include "editor/core/edit/edit_session_controller.h"
#include "editor/edit_canvas/edit_board.h"
#include "editor/edit_canvas/layout_overlay.h"
#include "editor/panels_plugins/panel_busy_flags.h"
#include "editor/preview/panel/preview_board_editor.h"
#include "editor/tests/preview_panel_fixture.h"
#include "quillon/keys/key_event.h"

namespace tovik::editor {
namespace preview_panel_edit_mode_test {

using namespace std::chrono_literals;

// The single AppRoute is why the tests expect one board, with "/home" as its id and
// tovik/home.tovik as its file.
const std::string kEditEntry = "AppMainBuilder\n  AppRoute \"/home\"\n";
const std::string kEditHome = "Column\n  Text \"Hello\"\n  Text {strings.t(\"greeting\")}\n";

// A project whose entry routes to one screen with a literal and a translated text.
class PreviewPanelEditMode : public preview_panel_fixture::PreviewPanelFixture {
 protected:
  // The sources and configurePanel are in place before show(), so the panel finds its files and
  // works with the test's own file system and session from the start.
  void SetUp() override {
    PreviewPanelFixture::SetUp();
    base::writeFileAtomically(project.file("tovik/home.tovik"), kEditHome);
    base::makeDirectories(project.file("data/strings"));
    base::writeFileAtomically(project.file("data/strings/en.arb"), "{\"greeting\": \"Hi\"}");
    content = kEditEntry;
    base::writeFileAtomically(project.file("tovik/main.tovik"), kEditEntry);
    configurePanel = [this](PreviewPanelWidget& panel) {
      panel.fileSystem = editFiles;
      panel.editSession = &session;
    };
    openProject();
    show();
  }

  PreviewBoardEditor& editor() { return panel().boardEditor(); }
  std::string home() const { return project.file("tovik/home.tovik"); }
  // Column 2 fits the two-space indent of both Text lines; a test that means the Column itself
  // passes column 0.
  InspectorNodeSource at(std::int64_t line, std::int64_t column = 2) const { return {home(), line, column}; }

  void enterEditMode() {
    panel().onPreviewToolbarAction("preview:mode:edit");
    settle();
  }
  // Passes 200 ms in four steps, so that work queued during one step can still run in a later one.
  void settle() {
    for (int i = 0; i < 4; ++i) wait(50ms);
  }
  // EXPECT is used since ASSERT needs a function returning void; a pending future therefore marks
  // the test as failed, and get() is called all the same.
  template <typename T>
  T finish(base::Future<T> future) {
    settle();
    EXPECT_TRUE(future.isReady());
    return future.get();
  }
  // Counts what is mounted in the view tree, which can differ from boardSpecs() if the panel fails
  // to show or remove a board.
  std::size_t boardViews() {
    return quillon::testing::elementsOf<EditBoard>(*host->binding().rootElement(host->viewId())).size();
  }
  // Control+Z undoes and, with shift, Control+Shift+Z redoes. The modifiers go down before the
  // letter and come up in reverse order after it, so no key stays held for the next chord.
  void chord(bool shift) {
    host->sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
    if (shift) host->sendKey(quillon::KeyEventKind::down, quillon::keys::shiftLeft);
    host->pressKey(quillon::keys::letter('z'));
    if (shift) host->sendKey(quillon::KeyEventKind::up, quillon::keys::shiftLeft);
    host->sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
    settle();
  }

  // The panel gets the address of this object, so what a test does here reaches the panel's own
  // edits.
  EditSessionController session;
  // Read at each write through the captured this, so a test can let the panel start normally and
  // make writes fail later.
  bool failWrites = false;
  // The hook ignores the path it gets: while the flag is set, a write to whichever file throws,
  // and the "disk full" text can be looked for in the reported failure.
  std::shared_ptr<LocalEditorFileSystem> editFiles =
      std::make_shared<LocalEditorFileSystem>(base::AtomicWriteOptions{[this](const std::string&) {
        if (failWrites) throw std::runtime_error("disk full");
      }});
};

// The specs, the toolbar facts, the shared selection and the mounted views must all change
// together in both directions.
TEST_F(PreviewPanelEditMode, TheToggleBuildsTheBoardAndLeavingDropsIt) {
  enterEditMode();
  ASSERT_TRUE(editor().boardSpecs());
  ASSERT_EQ(editor().boardSpecs()->size(), 1u);
  EXPECT_EQ(editor().boardSpecs()->front().id, "/home");
  EXPECT_EQ(editor().boardSpecs()->front().path, home());
  EXPECT_TRUE(panel().toolbarFacts().editMode);
  EXPECT_TRUE(selection.editMode());
  EXPECT_EQ(boardViews(), 1u);

  panel().onPreviewToolbarAction("preview:mode:live");
  settle();
  EXPECT_FALSE(editor().boardSpecs());
  EXPECT_FALSE(selection.editMode());
  EXPECT_EQ(boardViews(), 0u);

  // A build still running when edit mode is left is thrown away.
  editor().setEditMode(true);
  // No time passes between the two calls, so the build begun by the first is still under way.
  // Settling afterwards gives a late result its chance to arrive, and the specs must stay empty
  // even so.
  editor().setEditMode(false);
  settle();
  EXPECT_FALSE(editor().boardSpecs());
}

TEST_F(PreviewPanelEditMode, EachArtboardGetsAnOverlayWhoseEditsGoThroughTheBoardEditor) {
  enterEditMode();
  // Artboards collect their trees over the first 1.6 s.
  for (int i = 0; i < 40; ++i) wait(50ms);
  // 40 waits of 50 ms make 2 s, which is past the collecting time, so the overlay's nodes can be
  // expected to be filled.
  auto overlays = quillon::testing::elementsOf<LayoutOverlay>(*host->binding().rootElement(host->viewId()));
  ASSERT_EQ(overlays.size(), 1u);
  const auto& overlay = static_cast<const LayoutOverlay&>(overlays.front()->view());
  EXPECT_EQ(overlay.scopeId, "/home");
  // Addresses are compared: the overlay has to work on the very selection object the test holds,
  // not on one with equal contents.
  EXPECT_EQ(overlay.selection, &selection);
  ASSERT_FALSE(overlay.nodes->empty());
  ASSERT_TRUE(overlay.operations.onDelete);

  overlay.operations.onDelete(at(2));
  settle();
  const std::string deleted = "Column\n  Text {strings.t(\"greeting\")}\n";
  EXPECT_EQ(base::readFile(home()), deleted);
  // The board editor ran it, so the board's own undo key takes it back.
  chord(false);
  EXPECT_EQ(base::readFile(home()), kEditHome);
}

TEST_F(PreviewPanelEditMode, TheEditSessionRunsThroughThePanelSoItsEditsUndoOnTheBoard) {
  // The session can edit and read while the panel still shows the live preview; the board is
  // entered only so that its undo keys are there.
  ASSERT_TRUE(session.editable());
  EXPECT_EQ(finish(session.read(home())), kEditHome);
  enterEditMode();
  auto command = std::make_shared<SetTextLiteralCommand>(at(2), "Bye");
  // nullopt is the success answer, as a failure would come back as text.
  EXPECT_EQ(finish(session.apply(command)), std::nullopt);
  EXPECT_EQ(base::readFile(home()), "Column\n  Text \"Bye\"\n  Text {strings.t(\"greeting\")}\n");
  chord(false);
  EXPECT_EQ(base::readFile(home()), kEditHome);
}

TEST_F(PreviewPanelEditMode, ChangeReportsRebuildOnlyForTheBoardsFileNames) {
  enterEditMode();
  // Written past the editor, so disk and board now differ and the board's source shows whether a
  // rebuild took place.
  base::writeFileAtomically(home(), "Text \"changed\"\n");
  // other.tovik belongs to no board here, so the specs keep the text they were built from.
  finish(editor().buildBoardSpecs(std::set<std::string>{project.file("tovik/other.tovik")}));
  EXPECT_EQ(editor().boardSpecs()->front().source, kEditHome);
  // File names are compared, so the same name in another folder counts.
  finish(editor().buildBoardSpecs(std::set<std::string>{"/somewhere/else/home.tovik"}));
  EXPECT_EQ(editor().boardSpecs()->front().source, "Text \"changed\"\n");
}

TEST_F(PreviewPanelEditMode, ALiteralCommitWritesTheFileAndTheBoardKeysUndoAndRedoIt) {
  enterEditMode();
  // A literal opens with its own text and no label; a translated text carries a label with its key
  // and locale.
  EXPECT_EQ(finish(editor().beginEdit(at(2))), (EditTarget{"Hello", std::nullopt}));
  finish(editor().commitText(at(2), "Bye", "/home"));
  const std::string edited = "Column\n  Text \"Bye\"\n  Text {strings.t(\"greeting\")}\n";
  EXPECT_EQ(base::readFile(home()), edited);
  // After the commit the board holds the new text under the route's id, matching what was written
  // to the file.
  EXPECT_EQ(editor().boardTransientId(), "/home");
  EXPECT_EQ(editor().boardTransientText(), edited);

  // Without Control the letter must leave the edit alone; this separates the chord from the plain
  // key.
  host->pressKey(quillon::keys::letter('z'));
  settle();
  EXPECT_EQ(base::readFile(home()), edited);
  chord(false);
  EXPECT_EQ(base::readFile(home()), kEditHome);
  chord(true);
  EXPECT_EQ(base::readFile(home()), edited);
}

TEST_F(PreviewPanelEditMode, ATranslationCommitWritesTheLocalesArbFileAndTheBoardKeysUndoItInTurn) {
  enterEditMode();
  const std::string arb = project.file("data/strings/en.arb");
  // Kept byte for byte: SetUp wrote the file on one line, while a commit lays it out with an
  // indent of two, so undo must bring back the old text and not just the old value.
  const std::string before = base::readFile(arb);
  EXPECT_EQ(finish(editor().beginEdit(at(3))), (EditTarget{"Hi", "перевод: greeting · en"}));
  finish(editor().commitText(at(3), "Hello there", "/home"));
  const std::string translated = "{\n  \"greeting\": \"Hello there\"\n}\n";
  EXPECT_EQ(base::readFile(arb), translated);
  EXPECT_EQ(base::readFile(home()), kEditHome);
  // A translation edit is not in the edit controller's history, yet the board's keys undo it, so
  // the keys have to order two kinds of record.
  EXPECT_TRUE(editor().editController().history().undoRecords().empty());

  // A literal edit after it: Control+Z takes back the latest first, then the translation.
  finish(editor().commitText(at(2), "Bye", "/home"));
  chord(false);
  EXPECT_EQ(base::readFile(home()), kEditHome);
  EXPECT_EQ(base::readFile(arb), translated);
  chord(false);
  EXPECT_EQ(base::readFile(arb), before);
  // Both edits are undone by now, and one redo brings back the one undone last, which is the
  // translation.
  chord(true);
  EXPECT_EQ(base::readFile(arb), translated);
}

TEST_F(PreviewPanelEditMode, WithoutAnArbFileTheEditorOpensEmptyAndACommitWritesNothing) {
  (void)base::removePath(project.file("data/strings/en.arb"));
  enterEditMode();
  // The label still names the key and the locale when there is no file to read a value from.
  EXPECT_EQ(finish(editor().beginEdit(at(3))), (EditTarget{"", "перевод: greeting · en"}));
  finish(editor().commitText(at(3), "Hello there"));
  EXPECT_FALSE(base::pathExists(project.file("data/strings/en.arb")));
}

TEST_F(PreviewPanelEditMode, WritesOutsideTheProjectAreRefused) {
  base::TempDir elsewhere{"edit-mode-elsewhere"};
  const std::string outside = elsewhere.file("outside.tovik");
  base::writeFileAtomically(outside, kEditHome);
  enterEditMode();
  // The returned value is the failure text, so a true result means the edit was refused.
  const auto deleted = finish(editor().applyDelete({outside, 2, 2}, "/home"));
  EXPECT_TRUE(deleted);
  EXPECT_EQ(base::readFile(outside), kEditHome);
  // A relative path that climbs with ".." has to be refused just like the absolute one above.
  const auto climbed = finish(editor().writeFile("../../outside.tovik", "Text \"x\"\n"));
  EXPECT_TRUE(climbed);
  EXPECT_FALSE(base::pathExists(project.file("outside.tovik")));
  // A refused edit leaves no record, or the next undo would act on something that was not written.
  EXPECT_TRUE(editor().editController().history().undoRecords().empty());
}

TEST_F(PreviewPanelEditMode, AFailedWriteRecordsNothingAndDropsThePreview) {
  enterEditMode();
  // A preview changes only what the board shows, which gives the failing commit below something to
  // drop.
  finish(editor().applyReorder(at(1, 0), 0, 1, EditCommit::preview, "/home"));
  EXPECT_EQ(editor().boardTransientId(), "/home");
  failWrites = true;
  // The exception from the write hook must arrive here as a returned text, not be thrown out of
  // the future.
  const auto failure = finish(editor().applyReorder(at(1, 0), 0, 1, EditCommit::commit, "/home"));
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("disk full"), std::string::npos);
  EXPECT_EQ(base::readFile(home()), kEditHome);
  // With the write failed, keeping the transient text would show an order of children that the
  // file does not have.
  EXPECT_FALSE(editor().boardTransientId());
  EXPECT_TRUE(editor().editController().history().undoRecords().empty());
}

// The transient edit of a gesture is not held by the board: the panel closes before the edit has its
// document's text, the board editor goes, and the text's arrival must not resume the edit on it.
TEST_F(PreviewPanelEditMode, ATransientEditStillReadingWhenThePanelClosesEndsWithItsBoard) {
  enterEditMode();
  // A weak reference watches the board editor without keeping it alive, which a shared one would
  // do and so hide what is tested.
  const std::weak_ptr<PreviewBoardEditor> board = editor().weak_from_this();
  auto transient = editor().applyReorder(at(1, 0), 0, 1, EditCommit::preview, "/home");
  // Precondition of the test: if the document had been read already, nothing would be left to
  // resume after the close.
  ASSERT_FALSE(transient.isReady()) << "the document was read at once: nothing waited";
  // Removing the root view closes the panel; the pump and the idle loop then let the teardown and
  // the arriving text run.
  host->setRootView(nullptr);
  host->pump();
  loop.runUntilIdle();
  EXPECT_TRUE(board.expired()) << "something still holds the closed panel's board editor";
  ASSERT_TRUE(transient.isReady());
  // The promise is destroyed unfulfilled along with the edit, so the waiting side gets an
  // exception and no result.
  EXPECT_THROW(transient.get(), base::BrokenPromise) << "the edit went on after its board was freed";
}

TEST_F(PreviewPanelEditMode, TwoQuickCommitsBothLand) {
  enterEditMode();
  // Neither call is waited for before the next. If both started from the same text, the later
  // write would lose "Bye"; the final file shows the delete was applied on top of the rename.
  auto renamed = editor().commitText(at(2), "Bye", "/home");
  auto deleted = editor().applyDelete(at(3), "/home");
  settle();
  ASSERT_TRUE(renamed.isReady());
  ASSERT_TRUE(deleted.isReady());
  EXPECT_FALSE(deleted.get());
  EXPECT_EQ(base::readFile(home()), "Column\n  Text \"Bye\"\n");
  // Two records mean each edit can be undone on its own.
  EXPECT_EQ(editor().editController().history().undoRecords().size(), 2u);
}

TEST_F(PreviewPanelEditMode, WhileTheBoardShowsNoRenderNorStillImageReachesTheGuestUntilEditModeIsLeft) {
  guestEvent("ready", base::Json::object());
  wait(130ms);
  enterEditMode();
  ASSERT_TRUE(editor().boardSpecs());
  // Baselines are taken once the board is up, so requests sent before or during the switch do not
  // count.
  const size_t renders = sentNamed("renderPreview").size();
  const size_t shots = sentNamed("captureScreenshot").size();
  // A new text of the document, and a pane divider dragged over the preview.
  content = "AppMainBuilder\n  AppRoute \"/home\"\n  AppRoute \"/more\"\n";
  show();
  panelResizeDragNotifier().setValue(true);
  wait(50ms);
  panelResizeDragNotifier().setValue(false);
  // Another 400 ms, so that a request delayed by a timer would show up in the counts too.
  for (int i = 0; i < 8; ++i) wait(50ms);
  EXPECT_EQ(sentNamed("renderPreview").size(), renders);
  EXPECT_EQ(sentNamed("captureScreenshot").size(), shots);

  panel().onPreviewToolbarAction("preview:mode:live");
  settle();
  wait(130ms);
  ASSERT_GT(sentNamed("renderPreview").size(), renders) << "leaving edit mode rendered nothing";
}

TEST_F(PreviewPanelEditMode, UntilABoardIsBuiltTheLivePreviewCarriesTheEditOverlay) {
  // Without a document to build a board of, edit mode keeps the live preview.
  filePath.reset();
  show();
  panel().onPreviewToolbarAction("preview:size:iPhone SE");
  enterEditMode();
  ASSERT_FALSE(editor().boardSpecs());
  InspectorTreeNode node{"e0", "Text", 0, 100, 20, 10.0, 10.0, at(2), "Hello"};
  // The bus stands in for a guest's answer: one node and a root of 375 by 667, which must come out
  // as the overlay's content size.
  bus.setData({node}, {}, quillon::Size{375, 667});
  bus.setSelectedId("e0");
  settle();
  auto overlays = quillon::testing::elementsOf<LayoutOverlay>(*host->binding().rootElement(host->viewId()));
  ASSERT_EQ(overlays.size(), 1u);
  const auto& overlay = static_cast<const LayoutOverlay&>(overlays.front()->view());
  EXPECT_EQ(overlay.scopeId, "live");
  EXPECT_EQ(overlay.selection, &selection);
  ASSERT_EQ(overlay.nodes->size(), 1u);
  EXPECT_EQ(overlay.contentSize, (quillon::Size{375, 667}));
  EXPECT_EQ(overlay.highlightId, std::optional<std::string>("e0"));
  EXPECT_GT(overlay.viewSize.width, 0);
  // The overlay may be scaled to fit, so its absolute size is left open and only the ratio, about
  // 0.562, is checked.
  EXPECT_NEAR(overlay.viewSize.width / overlay.viewSize.height, 375.0 / 667.0, 0.01);
  EXPECT_FALSE(overlay.operations.onDuplicateInto) << "copies into another parent are the board's";
  ASSERT_TRUE(overlay.operations.onDelete);

  panel().onPreviewToolbarAction("preview:mode:live");
  settle();
  EXPECT_TRUE(quillon::testing::elementsOf<LayoutOverlay>(*host->binding().rootElement(host->viewId())).empty());
}

}  // namespace preview_panel_edit_mode_test
}  // namespace tovik::editor
