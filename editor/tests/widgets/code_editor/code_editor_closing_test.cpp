/*
 * Exercises how the code editor opens, saves, reloads and closes documents, using real files in a
 * temporary directory and a fake clock. The fixture joins one editor state to shared documents,
 * tabs and a diagnostics hub; dialogs land in `asked` and are answered from `answers`, or later by
 * the test through `held`. A test types into a document, moves the clock on or calls a save, then
 * compares buffer, tabs and disk. Writes end on worker threads, so `settle` and `wait` pump the
 * loop in real time until the outcome arrives. The last test checks localized texts without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor {
namespace code_editor_closing_test {

struct ClosingFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir dir{"code-editor-closing"};
  // Symlinks in the temporary path are resolved here, so paths built from `root` compare equal to
  // resolved ones.
  std::string root = std::filesystem::canonical(dir.path()).string();
  bool failWrites = false;
  // The flag is read at each call of the hook, so a test can turn write failures on and off long
  // after the file system was built.
  LocalEditorFileSystem files{base::AtomicWriteOptions{[this](const std::string&) {
    if (failWrites) throw std::runtime_error("disk full");
  }}};
  // Declared before `documents` and so destroyed after it: a document callback that tests `editor`
  // during destruction still reads a live pointer, which TearDown has set to null.
  std::unique_ptr<CodeEditorWidgetState> editor;
  OpenDocuments documents{
      [this] {
        auto document = EditorDocument::create({&files, {}, [this] { return std::optional<std::string>(root); }});
        // The callback is stored in the document itself. A shared pointer captured there would
        // form a cycle and keep the document alive for good, hence the weak one.
        std::weak_ptr<EditorDocument> weak = document;
        document->onExternalChange = [this, weak] {
          // The future is dropped, so nobody waits for the outcome here. Tests see it in `asked`,
          // in the buffer or on disk.
          if (auto changed = weak.lock(); changed && editor) (void)editor->onExternalFileChange(changed);
        };
        return document;
      },
      OpenDocuments::Options{nullptr, dir.file("recovery"), nullptr, [](const std::string&) {}}};
  EditorTabsController tabs;
  DiagnosticsHub hub;
  std::vector<CodeEditorDialog> asked;
  std::vector<std::optional<std::string>> answers;
  // While set, a question stays unanswered until the test sets `held`.
  bool holdAnswer = false;
  // Holds one question at a time: a further dialog replaces the promise, and the earlier question
  // can no longer be answered.
  std::unique_ptr<base::Promise<std::optional<std::string>>> held;
  std::shared_ptr<const editor_ui::EditorLocalizations> texts = editor_ui::lookupEditorLocalizationsByName("en");

  void SetUp() override { makeEditor(); }
  // Copies `texts` into the context, so a test that changes the language must call this again.
  // Tabs, documents and hub outlive the replaced editor and carry over.
  void makeEditor() {
    CodeEditorWidgetContext context;
    context.tabs = &tabs;
    context.openDocuments = &documents;
    context.fileSystem = &files;
    context.diagnosticsHub = &hub;
    context.projectRoot = [this] { return std::optional<std::string>(root); };
    context.texts = texts;
    context.showDialog = [this](CodeEditorDialog dialog) {
      asked.push_back(std::move(dialog));
      if (holdAnswer) {
        held = std::make_unique<base::Promise<std::optional<std::string>>>();
        return held->future();
      }
      // Replies are used up in order, one for each dialog. With none left the dialog is answered
      // at once with nullopt, which is no choice at all.
      std::optional<std::string> answer;
      if (!answers.empty()) {
        answer = answers.front();
        answers.erase(answers.begin());
      }
      return base::makeReadyFuture(std::move(answer));
    };
    editor = std::make_unique<CodeEditorWidgetState>(std::move(context));
  }
  // The order matters: writes are allowed again before disposal can bring any, and the editor goes
  // first because its context points at the documents. Disposal is waited for while the loop and
  // the temporary directory still exist.
  void TearDown() override {
    failWrites = false;
    editor.reset();
    wait(documents.disposeAll());
  }

  // Writes past `files`, so `failWrites` has no effect here and to the editor it looks like
  // another program's write. Binary mode keeps newlines and NUL bytes as given, and an existing
  // file is replaced.
  std::string fileWith(const std::string& name, const std::string& text) {
    const std::string path = root + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The writes of saves run on workers: they end too, however loaded the machine is.
  void settle() {
    // The deadline is in real time because the fake clock stands still here. At least three rounds
    // run even when nothing is being saved, so that answers already on their way reach the loop;
    // after that it goes on only while a save is open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; i < 3 || (saving() && std::chrono::steady_clock::now() < deadline); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      loop.runUntilIdle();
    }
  }
  // Sees just the files still listed in `documents`. For a document that has left the list, `wait`
  // relies on its future instead.
  bool saving() const {
    for (const OpenDocuments::StatePtr& state : documents.openFiles())
      if (state->document->saving()) return true;
    return false;
  }
  void advance(int ms) {
    clock.advance(std::chrono::milliseconds(ms));
    settle();
  }
  // Also for the writes of saves, which run on workers, however loaded the machine is.
  template <class T>
  T wait(base::Future<T> future) {
    // Pumps at least once even for a ready future, so follow-up work queued on the loop has run
    // before the caller looks at the state. The fake clock does not move, so waiting never makes
    // an autosave due.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
      settle();
    } while (!future.isReady() && std::chrono::steady_clock::now() < deadline);
    return future.get();
  }
  // After a refused load the active document is still the earlier one, so tests of refusals call
  // `loadFile` themselves.
  std::shared_ptr<EditorDocument> open(const std::string& path) {
    wait(editor->loadFile(path));
    return documents.active()->document;
  }
  // Types into the open file while writes fail, so its autosave fails.
  std::shared_ptr<EditorDocument> withFailedAutosave(const std::string& path) {
    // The file is opened before writes start to fail. `failWrites` is still set on return: a
    // caller that wants a later write to succeed must clear it.
    auto doc = open(path);
    failWrites = true;
    doc->insertAtCursor("typed ");
    tabs.markDirty(path);
    advance(1000);
    EXPECT_TRUE(doc->lastSaveError());
    return doc;
  }
};

TEST_F(ClosingFixture, ADirtyTabWithoutAFailedWriteClosesAtOnceAndIsWrittenFirst) {
  const std::string a = fileWith("a.tovik", "Row\n");
  auto doc = open(a);
  doc->insertAtCursor("Col ");
  tabs.markDirty(a);
  // The clock has not moved since the typing, so no autosave was due: the text on disk comes from
  // the close itself.
  wait(editor->requestCloseTab(0));
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(tabs.isEmpty());
  EXPECT_EQ(base::readFile(a), "Col Row\n");
}

TEST_F(ClosingFixture, ADocumentLinkedOutOfTheProjectIsNotOpenedAndTheEditorSaysWhy) {
  base::TempDir outside{"code-editor-outside"};
  base::writeFileAtomically(outside.file("canary.txt"), "canary");
  const std::string a = fileWith("a.tovik", "Row\n");
  // The link's own path lies inside the root and only its target is outside, so the refusal has to
  // come from resolving the link.
  std::filesystem::create_symlink(outside.file("canary.txt"), root + "/main.tovik");
  files.setProjectRoot(root);
  open(a);
  wait(editor->loadFile(root + "/main.tovik"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "File not opened");
  // `rfind` with position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(asked[0].content.rfind("\"main.tovik\" was not opened:\n", 0), 0u) << asked[0].content;
  EXPECT_NE(asked[0].content.find("leads out of the project"), std::string::npos) << asked[0].content;
  // The file shown before stays, and no tab stands for the refused one.
  EXPECT_EQ(documents.activePath(), a);
  ASSERT_EQ(tabs.tabs().size(), 1u);
  EXPECT_EQ(tabs.tabs()[0]->path, a);
  // Typing and passing the autosave time shows that the edit does not reach the link's target.
  documents.active()->document->insertAtCursor("typed ");
  advance(1500);
  EXPECT_EQ(base::readFile(outside.file("canary.txt")), "canary");
}

// What is not text (NUL bytes, bytes that are not UTF-8) is never taken into the editor: it
// is refused with its reason, and the file stays as it was.
TEST_F(ClosingFixture, AFileThatIsNotTextIsRefusedAndLeftAsItIs) {
  const std::string a = fileWith("a.tovik", "Row\n");
  // The first sample needs its length, since a plain literal would end at the NUL: 6 covers "Row",
  // the NUL and two control bytes. The second has no NUL but holds 0xFF and 0xFE, which never
  // occur in UTF-8.
  for (const std::string& bytes : {std::string("Row\0\x01\x02\n", 6), std::string("Row \xff\xfe\n")}) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    // Both rounds share one fixture, so the first round's dialog must not count in the second.
    asked.clear();
    const std::string binary = fileWith("binary.tovik", bytes);
    open(a);
    wait(editor->loadFile(binary));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "File not opened");
    EXPECT_EQ(asked[0].content.rfind("\"binary.tovik\" was not opened:\n", 0), 0u) << asked[0].content;
    EXPECT_NE(asked[0].content.find("not a text file"), std::string::npos) << asked[0].content;
    EXPECT_EQ(documents.activePath(), a);
    EXPECT_EQ(documents.stateOf(binary), nullptr);
    ASSERT_EQ(tabs.tabs().size(), 1u);
    // The problems list keeps saying it once the dialog is gone.
    const std::vector<analysis::TovikIssue> listed = hub.forFile("binary.tovik");
    // The hub is asked by the path relative to the root, not by the absolute one.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].message, "binary.tovik is not a text file.");
    EXPECT_EQ(listed[0].severity, analysis::DiagnosticSeverity::error);
    advance(1500);
    EXPECT_EQ(base::readFile(binary), bytes);
  }
  // Once it is text again and opened, its findings take the refusal's place.
  fileWith("binary.tovik", "Row\n");
  wait(editor->loadFile(root + "/binary.tovik"));
  for (const analysis::TovikIssue& issue : hub.forFile("binary.tovik"))
    EXPECT_EQ(issue.message.find("not a text file"), std::string::npos) << issue.message;
}

// Another program puts binary content where a dirty buffer's file was: the buffer's save fails
// with the reason, and the binary content stays.
TEST_F(ClosingFixture, ABufferIsNotWrittenOverAFileThatBecameBinary) {
  const std::string a = fileWith("a.tovik", "Row\n");
  auto doc = open(a);
  // Seven bytes: 0x89, "PNG", the two NULs written out and the literal's own terminating NUL.
  const std::string bytes("\x89PNG\0\0", 7);
  fileWith("a.tovik", bytes);
  doc->insertAtCursor("Col ");
  EXPECT_FALSE(wait(doc->saveFile()));
  ASSERT_TRUE(doc->lastSaveError());
  // Still dirty after the failed save, so the typed text counts as unsaved and is not lost.
  EXPECT_TRUE(doc->dirty());
  EXPECT_EQ(base::readFile(a), bytes);
}

TEST_F(ClosingFixture, CancelKeepsTheTabAndItsUnsavedText) {
  const std::string a = fileWith("a.tovik", "Row\n");
  auto doc = withFailedAutosave(a);
  answers = {std::string("cancel")};
  wait(editor->requestCloseTab(0));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "File save failed");
  EXPECT_EQ(asked[0].content.rfind("Autosave of \"a.tovik\" failed:\n", 0), 0u) << asked[0].content;
  // Each action pairs its label with the value the dialog answers, so choosing "Retry" arrives as
  // "save".
  EXPECT_EQ(asked[0].actions, (std::vector<std::pair<std::string, std::string>>{
                                  {"Discard changes", "discard"}, {"Cancel", "cancel"}, {"Retry", "save"}}));
  EXPECT_EQ(tabs.tabs().size(), 1u);
  EXPECT_EQ(doc->text(), "typed Row\n");
  EXPECT_TRUE(doc->dirty());
}

TEST_F(ClosingFixture, RetrySavesThatTabsDocumentThenCloses) {
  const std::string a = fileWith("a.tovik", "Row\n");
  const std::string b = fileWith("b.tovik", "Col\n");
  withFailedAutosave(a);
  failWrites = false;
  open(b);  // the failed tab is no longer the active one
  answers = {std::string("save")};
  // Tab 0 is a.tovik while b.tovik is active: a retry that saved the active document would leave
  // a.tovik at "Row\n".
  wait(editor->requestCloseTab(0));
  EXPECT_EQ(base::readFile(a), "typed Row\n");
  ASSERT_EQ(tabs.tabs().size(), 1u);
  EXPECT_EQ(tabs.tabs()[0]->path, b);
}

TEST_F(ClosingFixture, DiscardClosesWithoutWriting) {
  const std::string a = fileWith("a.tovik", "Row\n");
  withFailedAutosave(a);
  // Writes would succeed from here on, so the unchanged file proves that discarding writes
  // nothing, not that a write failed.
  failWrites = false;
  answers = {std::string("discard")};
  wait(editor->requestCloseTab(0));
  EXPECT_TRUE(tabs.isEmpty());
  EXPECT_EQ(base::readFile(a), "Row\n");
}

TEST_F(ClosingFixture, ATabWhoseWriteFailsOnClosingComesBackDirtyWithTheQuestion) {
  const std::string a = fileWith("a.tovik", "Row\n");
  auto doc = open(a);
  doc->insertAtCursor("x");
  tabs.markDirty(a);
  // No autosave has failed before the close, so there is no earlier error to ask about: the
  // question arises from the closing write.
  failWrites = true;
  answers = {std::string("cancel")};
  wait(editor->requestCloseTab(0));
  ASSERT_EQ(tabs.tabs().size(), 1u);
  EXPECT_TRUE(tabs.tabs()[0]->isDirty);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "File save failed");
  EXPECT_EQ(documents.active()->document->text(), "xRow\n");
  EXPECT_EQ(base::readFile(a), "Row\n");
}

TEST_F(ClosingFixture, AChangeOnDiskReloadsACleanBufferAndAsksForADirtyOneInRussian) {
  texts = editor_ui::lookupEditorLocalizationsByName("ru_RU");
  makeEditor();
  const std::string a = fileWith("a.tovik", "Row\n");
  auto doc = open(a);
  // The disk still holds what was loaded, so a notice without a real change asks nothing.
  wait(editor->onExternalFileChange(doc));
  EXPECT_TRUE(asked.empty());
  fileWith("a.tovik", "Col\n");
  wait(editor->onExternalFileChange(doc));
  EXPECT_EQ(doc->text(), "Col\n");

  doc->insertAtCursor("mine ");
  fileWith("a.tovik", "Theirs\n");
  // "false" keeps the buffer and "true" reloads from disk; "mine " therefore survives the first
  // answer and is gone after the second.
  answers = {std::string("false")};
  wait(editor->onExternalFileChange(doc));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Файл изменён извне");
  EXPECT_EQ(asked[0].content,
            "\"a.tovik\" был изменён другой программой.\nПерезагрузить? Несохранённые изменения будут потеряны.");
  EXPECT_EQ(asked[0].actions.back().first, "Перезагрузить");
  EXPECT_EQ(doc->text(), "mine Col\n");
  EXPECT_TRUE(doc->dirty());
  answers = {std::string("true")};
  wait(editor->onExternalFileChange(doc));
  EXPECT_EQ(doc->text(), "Theirs\n");
  EXPECT_FALSE(doc->dirty());
}

// Another program writes the file while the buffer has unsaved edits: the question stays open,
// and until it is answered no key, autosave, flush or exit writes over the other program's text.
TEST_F(ClosingFixture, AnUnansweredChangeOnDiskIsNeverWrittenOver) {
  const std::string a = fileWith("a.tovik", "Row\n");
  auto doc = open(a);
  holdAnswer = true;
  doc->insertAtCursor("mine ");
  fileWith("a.tovik", "Theirs\n");
  // The autosave compares the disk with what it last wrote before it writes.
  advance(1000);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "File changed externally");
  EXPECT_TRUE(doc->hasExternalConflict());
  doc->insertAtCursor("more ");
  advance(1000);
  // With the question open, a flush reports false. The exit path puts the text in the recovery
  // directory instead, as checked below.
  EXPECT_FALSE(wait(doc->flushAutosave()));
  wait(documents.saveForExit());
  EXPECT_EQ(base::readFile(a), "Theirs\n");
  EXPECT_EQ(doc->text(), "mine more Row\n");
  const auto recovered = base::listDirectory(dir.file("recovery"));
  ASSERT_EQ(recovered.size(), 1u);
  EXPECT_EQ(base::readFile(dir.file("recovery/" + recovered[0].path)), "mine more Row\n");

  // "Keep my version": the next save writes the buffer.
  held->setValue(std::string("false"));
  // The held question's future belongs to the callback that dropped it, so there is nothing to
  // pass to `wait`.
  settle();
  EXPECT_FALSE(doc->hasExternalConflict());
  EXPECT_TRUE(wait(doc->flushAutosave()));
  EXPECT_EQ(base::readFile(a), "mine more Row\n");
  // The answer also covers the save after it: the same text on disk does not raise the question
  // again.
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(ClosingFixture, ReloadAnswersTheChangeOnDiskWithTheOtherProgramsText) {
  const std::string a = fileWith("a.tovik", "Row\n");
  auto doc = open(a);
  holdAnswer = true;
  doc->insertAtCursor("mine ");
  fileWith("a.tovik", "Theirs\n");
  // The save ends with false while the question is still open; it does not wait for the answer.
  EXPECT_FALSE(wait(doc->saveFile()));
  ASSERT_EQ(asked.size(), 1u);
  held->setValue(std::string("true"));
  settle();
  EXPECT_EQ(doc->text(), "Theirs\n");
  EXPECT_FALSE(doc->dirty());
  EXPECT_FALSE(doc->hasExternalConflict());
  EXPECT_EQ(base::readFile(a), "Theirs\n");
}

TEST_F(ClosingFixture, UnsavedEditsOverAnUnchangedFileAreNotAChangeOnDisk) {
  const std::string a = fileWith("a.tovik", "Row\n");
  auto doc = open(a);
  doc->insertAtCursor("mine ");
  // The buffer differs from the disk, yet nothing is asked: what counts is whether the file
  // changed since it was read, not whether it matches the buffer.
  wait(doc->reconcileWithDisk());
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(wait(doc->saveFile()));
  EXPECT_EQ(base::readFile(a), "mine Row\n");
}

TEST(EditorLocalizations, GivesTheCodeEditorsTextsInBothLanguages) {
  const auto en = editor_ui::lookupEditorLocalizationsByName("en");
  const auto ru = editor_ui::lookupEditorLocalizationsByName("ru");
  EXPECT_EQ(en->localeName, "en");
  EXPECT_EQ(ru->localeName, "ru");
  EXPECT_EQ(en->goToLine() + " " + en->goToLineOfCount(30), "Go to line: of 30");
  EXPECT_EQ(ru->goToLine() + " " + ru->goToLineOfCount(30), "Перейти к строке: из 30");
  EXPECT_EQ(ru->codeEditorAutosaveFailed("a.tovik", "disk full"),
            "Автосохранение \"a.tovik\" завершилось с ошибкой:\ndisk full");
  // The position passed in counts from zero and is shown from one: 0 of 3 matches reads "1 of 3".
  EXPECT_EQ(en->searchBarMatchPosition(0, 3), "1 of 3");
  EXPECT_EQ(ru->regexError(), "Ошибка regex");
  // An unknown language throws and does not fall back to English, while a regional name such as
  // "ru_RU", used above, finds its language.
  EXPECT_THROW(editor_ui::lookupEditorLocalizationsByName("de"), std::invalid_argument);
}

}  // namespace code_editor_closing_test
}  // namespace tovik::editor
