/*
 * Drives the code editor view through opening, restoring, saving and losing files while projects,
 * host inputs and the view itself change. A test writes real files into temporary folders,
 * prepares the project state, mounts the widget, and then compares tabs, documents and state with
 * what is on disk. The loop turns in settle(), so futures from the view and the state are read
 * after a settle, and a delay on the fake clock passes only when a test advances it. The project
 * state and file system belong to the fixture and outlive the view, which is reached through a raw
 * pointer filled by onViewCreated.
 */
#include "editor/widgets/code_editor/controllers/code_editor_lifecycle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "agents/tests/scripted_backend.h"
#include "app/plugins/plugin_manager.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/widgets/code_editor/code_editor_content_provider.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/cursor_blink.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_measurer.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace code_editor_lifecycle_test {

using std::chrono::milliseconds;

// The editor view over real project folders with its persisted state, on a hand-moved clock.
struct LifecycleFixture : ::testing::Test {
  // Declaration order matters, because members are destroyed in reverse: the host with its view
  // goes before the state, the files and the history the view was given, and the loop goes before
  // the clock it refers to.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"editor-lifecycle-home"};
  base::TempDir projectP{"editor-lifecycle-p"};
  base::TempDir projectQ{"editor-lifecycle-q"};
  ProjectHistory history{home.file("projects.json")};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  EditorProjectState state{history};
  quillon::HeadlessHost host{{700, 300}};
  // Not owned: the host's view tree holds the view. dropView() resets this pointer, so helpers
  // that run after it must allow for null.
  CodeEditorView* view = nullptr;
  std::vector<std::string> activeFiles;

  static std::string write(base::TempDir& folder, const std::string& name, const std::string& text) {
    const std::string path = folder.file(name);
    // Creates the parent folders too, so a nested name such as ".tovik/state.json" works in a
    // fresh folder. The returned path is the one tests compare with tab paths.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    base::writeFileAtomically(path, text);
    return path;
  }
  // The writes of saves run on workers: they end too, however loaded the machine is.
  void settle() {
    // Measured on the real clock, since worker threads take real time and the fake clock stands
    // still here. After thirty seconds the wait gives up and the test's own expectations fail
    // instead of the run hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // At least six rounds run even when nothing is saving, so that work which queues further work
    // gets its turn. Beyond that, rounds go on only while a document is still saving.
    for (int i = 0; i < 6 || (saving() && std::chrono::steady_clock::now() < deadline); ++i) {
      std::this_thread::sleep_for(milliseconds(2));
      loop.runUntilIdle();
      host.pump();
    }
  }
  bool saving() const {
    // Starts from the dropped documents, so a write begun by a view that has since ended still
    // counts as running.
    std::vector<OpenDocuments::StatePtr> files = dropped;
    if (view && view->openDocuments())
      for (const OpenDocuments::StatePtr& file : view->openDocuments()->openFiles()) files.push_back(file);
    for (const OpenDocuments::StatePtr& file : files)
      if (file->document->saving()) return true;
    return false;
  }
  // Ends the view; its documents are kept until their writes have ended.
  void dropView() {
    // The order is needed: the documents are collected while the view still exists, and the
    // pointer is cleared before the root is replaced, because settle() calls saving(), which would
    // otherwise read a destroyed view.
    if (view && view->openDocuments()) dropped = view->openDocuments()->openFiles();
    view = nullptr;
    host.setRootView(quillon::makeView<quillon::SizedBox>(0.0, 0.0));
    settle();
    dropped.clear();
  }
  std::vector<OpenDocuments::StatePtr> dropped;
  void openProject(base::TempDir& folder) {
    base::Future<void> opened = state.setProjectRoot(folder.path());
    // The loop runs on this thread and turns only in settle(), so the future is read afterwards,
    // when its work has had the chance to finish.
    settle();
    opened.get();
  }
  // Mounts the editor, or feeds new inputs to the one already mounted: the view tree has the same
  // shape on each call, so a second call can keep the existing view. A test that wants a fresh
  // view calls dropView() first.
  void show(std::optional<std::string> filePath = std::nullopt, double fontSize = 13,
            StudioParts* parts = nullptr) {
    CodeEditorWidgetConfig config;
    config.filePath = std::move(filePath);
    config.baseStyle = codeEditorTextStyle(fontSize);
    config.parts = parts;
    config.fileSystem = files;
    // A raw pointer to the same object as the shared one above; the fixture's own reference keeps
    // it valid for the view's whole life.
    config.context.fileSystem = files.get();
    config.projectState = &state;
    config.onActiveFileChanged = [this](const std::string& path) { activeFiles.push_back(path); };
    config.onViewCreated = [this](CodeEditorView& created) { view = &created; };
    host.setRootView(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
                                                               quillon::makeView<CodeEditorWidget>(std::move(config)))));
    host.pump();
    // A fatal assertion leaves only this function, not the calling test. On a rebuild it passes
    // with the pointer from the earlier call.
    ASSERT_NE(view, nullptr);
    view->cursorBlink().stop();
    settle();
  }
  std::vector<std::string> tabPaths() const {
    std::vector<std::string> paths;
    for (const auto& tab : view->tabs()->tabs()) paths.push_back(tab->path);
    return paths;
  }
};

TEST_F(LifecycleFixture, SavedTabsComeBackWithoutDeletedFilesAndAnActiveIndexOutOfRangeKeepsTheLast) {
  struct Case {
    std::int64_t savedIndex;
  };
  // Index 1 is in range but names the deleted b; index 5 lies beyond the three saved tabs. With b
  // gone, [a, c] remains and both cases must end on index 1, which is c.
  for (const Case c : {Case{1}, Case{5}}) {
    SCOPED_TRACE(c.savedIndex);
    // Written anew in each round, because the round before removed b.
    const std::string a = write(projectP, "a.tovik", "Column");
    const std::string b = write(projectP, "b.tovik", "Row");
    const std::string cPath = write(projectP, "c.tovik", "Text");
    openProject(projectP);
    state.openTabs = {a, b, cPath};
    state.activeTabIndex = c.savedIndex;
    // Removed after the state names it and before the view is built, so the restore meets a saved
    // path with no file behind it.
    std::filesystem::remove(b);
    view = nullptr;
    activeFiles.clear();
    show();

    EXPECT_EQ(tabPaths(), (std::vector<std::string>{a, cPath}));
    EXPECT_EQ(view->tabs()->activeIndex(), 1);
    ASSERT_TRUE(view->openDocuments()->activePath());
    EXPECT_EQ(*view->openDocuments()->activePath(), cPath);
    EXPECT_EQ(view->activeFile()->document->text(), "Text");
    // The restore ran with the tab listener off: one tab change, for the final state.
    EXPECT_EQ(activeFiles, std::vector<std::string>{cPath});
    // The cleaned list is also written back to the state, so the missing file is not tried again
    // on the next restore.
    EXPECT_EQ(state.openTabs, (std::vector<std::string>{a, cPath}));
    EXPECT_EQ(state.activeTabIndex, 1);
    // Without this the next round's show() would rebuild the same view instead of restoring into a
    // new one.
    dropView();
  }
}

TEST_F(LifecycleFixture, AProjectSwitchSavesTheOldDocumentsBeforeTheNewTabsOpenAndTheFirstLoadKeepsTabs) {
  const std::string a = write(projectP, "a.tovik", "Column");
  const std::string x = write(projectQ, "x.tovik", "Row");
  // The saved path is relative to the project folder; the tab that comes back is expected under
  // the full path x.
  write(projectQ, ".tovik/state.json", R"({"openTabs": ["x.tovik"], "activeTabIndex": 0})");
  show();
  // Tabs opened before the first load stay: the first load never replaces.
  auto loaded = view->editor().loadFile(a);
  settle();
  loaded.get();
  openProject(projectP);
  EXPECT_EQ(tabPaths(), std::vector<std::string>{a});

  // The clock is not advanced in this test, so a delayed save cannot explain the new text on disk:
  // the project switch has to write it.
  view->activeFile()->document->setText("Column\n  Text");
  // Holds what is on disk for a at the first tab change that shows x. Later changes don't
  // overwrite it, so a save that came after the new tabs opened would show up as the old text
  // "Column".
  std::optional<std::string> diskWhenQOpened;
  auto watching = view->tabs()->addListener([&] {
    for (const auto& tab : view->tabs()->tabs())
      if (tab->path == x && !diskWhenQOpened) diskWhenQOpened = base::readFile(a);
  });
  openProject(projectQ);
  settle();

  ASSERT_TRUE(diskWhenQOpened);
  EXPECT_EQ(*diskWhenQOpened, "Column\n  Text");
  EXPECT_EQ(tabPaths(), std::vector<std::string>{x});
  EXPECT_EQ(view->activeFile()->document->text(), "Row");
  // The old project's document is given up as well as its tab.
  EXPECT_EQ(view->openDocuments()->stateOf(a), nullptr);
}

TEST_F(LifecycleFixture, ScrollLinesArePersistedAndSeedANewlyOpenedFile) {
  std::string text = "Column";
  // Gives 201 lines, far more than the 300-high host shows, so an offset of 40 lines is within the
  // scroll range and is not clamped.
  for (int i = 0; i < 200; ++i) text += "\n  Text";
  const std::string a = write(projectP, "a.tovik", text);
  const std::string b = write(projectP, "b.tovik", text);
  openProject(projectP);
  state.scrollTopLines.set(b, 40);
  show();
  auto first = view->editor().loadFile(a);
  settle();
  first.get();
  const double lineHeight = view->measurer().lineHeight();
  // Scrolled to 12.4 lines; the state stores whole lines, so 12 is expected for a.
  view->verticalScroll().jumpTo(12.4 * lineHeight);
  // Opening b makes a inactive and takes b's start from the saved 40, not from where a was
  // scrolled.
  auto second = view->editor().loadFile(b);
  settle();
  second.get();
  EXPECT_EQ(*state.scrollTopLines.find(a), 12);
  EXPECT_NEAR(view->verticalScroll().offset(), 40 * lineHeight, 1e-6);
}

// A letter marks its tab dirty, which changes neither the tabs nor where the text is scrolled: the
// project's state file is not written for it (that write waits for the disk on the loop).
TEST_F(LifecycleFixture, ALetterTypedWritesNoStateAndATabOpenedDoes) {
  const std::string a = write(projectP, "a.tovik", "Column\n  Text\n");
  const std::string b = write(projectP, "b.tovik", "Column\n");
  openProject(projectP);
  show();
  auto first = view->editor().loadFile(a);
  settle();
  first.get();
  // Opening a changed the saved tabs, so that write is finished first. Otherwise a pending save
  // could not be told apart from one caused by the letter.
  base::Future<void> saved = state.saveNow();
  settle();
  saved.get();
  ASSERT_FALSE(state.savePending());
  view->activeFile()->document->insertAtCursor("x");
  settle();
  // Proves that the edit reached the tab; without it, the check that no save is pending could pass
  // because nothing happened.
  ASSERT_TRUE(view->tabs()->tabs().front()->isDirty);
  EXPECT_FALSE(state.savePending());
  auto second = view->editor().loadFile(b);
  settle();
  second.get();
  // The clock stands still, so the save asked for by the new tab is still waiting after the settle
  // and can be seen.
  EXPECT_TRUE(state.savePending());
  EXPECT_EQ(state.openTabs, (std::vector<std::string>{a, b}));
}

TEST_F(LifecycleFixture, RevealingATextPutsTheCaretOnItsFirstLineAndCentresIt) {
  std::string text = "Column";
  for (int i = 1; i < 200; ++i) text += i == 150 ? "\n  Text \"target\"" : "\n  Text";
  const std::string a = write(projectP, "a.tovik", text);
  openProject(projectP);
  show();
  // The spaces around the word don't occur in the file, where it stands in quotes, so the search
  // has to ignore them to find it.
  base::Future<void> revealed = view->revealInFile(a, "  target ");
  settle();
  revealed.get();
  // The caret goes to the start of the line, not to the match at column 8.
  EXPECT_EQ(view->activeFile()->document->cursor(), (DocPosition{150, 0}));
  const double lineHeight = view->measurer().lineHeight();
  const double viewport = view->verticalScroll().position()->metrics().viewportDimension;
  // The middle of the line meets the middle of the viewport. With a line height of 20 and a
  // viewport of 300, the offset is 3000 - 150 + 10 = 2860: the window spans 2860 to 3160, and both
  // its centre and that of the line are at 3010.
  EXPECT_NEAR(view->verticalScroll().offset(), 150 * lineHeight - viewport / 2 + lineHeight / 2, 1e-6);
  base::Future<void> missing = view->revealInFile(a, "nowhere");
  settle();
  missing.get();
  EXPECT_EQ(view->activeFile()->document->cursor(), (DocPosition{0, 0}));
  EXPECT_EQ(view->verticalScroll().offset(), 0);
}

TEST_F(LifecycleFixture, ADeletedOpenFileClosesItsTabAndIsNotWrittenBack) {
  const std::string a = write(projectP, "a.tovik", "Column");
  openProject(projectP);
  show();
  auto loaded = view->editor().loadFile(a);
  settle();
  loaded.get();
  // Leaves an unsaved edit, which a save still to come could use to create the file again.
  view->activeFile()->document->setText("Column\n  unsaved");
  std::filesystem::remove(a);
  view->lifecycle().handleFileDeleted(a);
  // Gives a delayed save time to fire, and the settle after it lets its write finish, before the
  // test checks that the file is still gone.
  clock.advance(milliseconds(5000));
  settle();
  EXPECT_TRUE(view->tabs()->isEmpty());
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_EQ(activeFiles.back(), "");
  EXPECT_FALSE(view->textAreaShown());
}

// A host that rebuilds the view with other inputs: a new file is opened, a new font lays the text
// out anew, and the agent tools reach the view for as long as it lives.
TEST_F(LifecycleFixture, NewInputsOpenTheirFileAndTakeTheirFontAndAgentsReachTheViewWhileItLives) {
  const std::string a = write(projectP, "a.tovik", "Column");
  const std::string b = write(projectP, "b.tovik", "Row");
  openProject(projectP);
  // A local of the test, so it ends before the fixture's host does; the view that was given its
  // address is therefore dropped inside the test body.
  StudioParts parts;
  show(a, 13, &parts);
  EXPECT_EQ(view->activeFile()->path, a);
  const double lineHeight = view->measurer().lineHeight();
  ASSERT_TRUE(parts.codeEditors().current());
  settle();
  const agent_tools::CodeEditorReport active = parts.codeEditors().current()->report();
  ASSERT_TRUE(active.activeFile);
  EXPECT_EQ(active.activeFile->path, a);

  CodeEditorView* before = view;
  show(b, 20, &parts);
  // onViewCreated would have replaced the pointer if the rebuild had made another view, so an
  // equal pointer means the first view took the new inputs.
  ASSERT_EQ(view, before) << "the host's rebuild made a new view";
  EXPECT_EQ(view->activeFile()->path, b);
  EXPECT_GT(view->measurer().lineHeight(), lineHeight);
  ASSERT_TRUE(parts.codeEditors().current());

  dropView();
  EXPECT_FALSE(parts.codeEditors().current()) << "the session outlived the view";
}

// A back end that keeps the content provider it was given.
class ProviderKeepingAgent : public agents::testing::ScriptedBackend {
 public:
  using ScriptedBackend::ScriptedBackend;
  void setContentProvider(std::shared_ptr<agents::EditorContentProvider> provider) override {
    // Keeps each provider in a list, not just the latest, so that a second handover would be
    // counted.
    given.push_back(std::move(provider));
  }
  std::vector<std::shared_ptr<agents::EditorContentProvider>> given;
};

TEST_F(LifecycleFixture, TheContentProviderIsHandedOverOnceABackEndExistsAndReadsNothingAfterTheView) {
  const std::string a = write(projectP, "a.tovik", "Column");
  openProject(projectP);
  std::vector<std::shared_ptr<EditorContentProvider>> ready;
  // Mounts with a provider callback and a project root, which show() doesn't set. Switching
  // between dark and light changes the theme the editor depends on, which makes it look for a back
  // end again.
  const auto mount = [&](bool dark) {
    CodeEditorWidgetConfig config;
    config.filePath = a;
    config.fileSystem = files;
    config.context.fileSystem = files.get();
    config.context.projectRoot = [this] { return state.projectPath.value(); };
    config.projectState = &state;
    config.onViewCreated = [this](CodeEditorView& created) { view = &created; };
    config.onContentProviderReady = [&](std::shared_ptr<EditorContentProvider> provider) {
      ready.push_back(std::move(provider));
    };
    const auto theme = dark ? project::TovikEditorTheme::dark() : project::TovikEditorTheme::light();
    host.setRootView(quillon::makeView<quillon::Theme>(
        theme.toThemeData(), quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                 editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
                                 quillon::makeView<CodeEditorWidget>(std::move(config)))));
    settle();
  };
  mount(true);
  ASSERT_NE(view, nullptr);
  view->cursorBlink().stop();
  // Without a back end nothing is made; a later change of dependencies tries again.
  ASSERT_EQ(app::PluginManager::instance().getFirst<agents::AgentInterface>(), nullptr);
  EXPECT_TRUE(ready.empty());
  std::vector<std::string> journal;
  const auto agent = std::make_shared<ProviderKeepingAgent>("scripted", journal);
  app::PluginManager::instance().registerPlugin(agent);
  // The first change of theme finds the back end and hands the provider over; the second must not
  // do so again, hence one entry in each list below.
  mount(false);
  mount(true);
  // Unregistered before the assertions, because a failed one leaves the test at once and the back
  // end would stay for the tests that follow.
  app::PluginManager::instance().registry().unregister(*agent);
  ASSERT_EQ(ready.size(), 1u);
  ASSERT_EQ(agent->given.size(), 1u);
  EXPECT_EQ(agent->given[0], ready[0]);
  EXPECT_EQ(ready[0]->activeFile(), std::make_optional(std::make_pair(a, std::string("Column"))));
  EXPECT_EQ(ready[0]->openFiles(), std::vector<std::string>{a});

  // Once the view is gone the provider reads no editor, only the project.
  dropView();
  // The test and the back end still share the provider here, so it has to answer without a view:
  // empty results for files, false for a write, and the project root from the callback, which
  // reads only the fixture's state.
  EXPECT_EQ(ready[0]->activeFile(), std::nullopt);
  EXPECT_TRUE(ready[0]->openFiles().empty());
  EXPECT_EQ(ready[0]->workspaceRoot(), std::make_optional(projectP.path()));
  EXPECT_FALSE(base::waitFor(ready[0]->writeFileContent(a, "Row")));
}

TEST_F(LifecycleFixture, TheProviderSharesTheActiveDocumentsOwnTextAndNoneOfAnotherFile) {
  const std::string a = write(projectP, "a.tovik", "Column");
  const std::string b = write(projectP, "b.tovik", "Row");
  openProject(projectP);
  show(a);
  // Both callbacks are asked for the current values and read the fixture's members, so the
  // provider holds no view of its own.
  const CodeEditorContentProvider provider([this] { return view; }, [this] { return state.projectPath.value(); });
  const std::shared_ptr<EditorDocument> document = view->activeFile()->document;
  document->setText("Column\n  Text \"typed\"\n");
  const std::shared_ptr<const std::string> shared = provider.sharedFileContent(a);
  // Comparing shared pointers compares addresses, so a copy with equal text would fail.
  EXPECT_EQ(shared, document->sharedText()) << "a copy of the document's text";
  EXPECT_EQ(provider.getFileContent(a), std::make_optional(*shared));
  // b exists in the project folder but isn't the active file, so the provider answers with nothing
  // and doesn't fall back to the disk.
  EXPECT_EQ(provider.sharedFileContent(b), nullptr);
  EXPECT_EQ(provider.getFileContent(b), std::nullopt);
  // Waits for writes of the edited document while the temporary folders still exist.
  dropView();
}

}  // namespace code_editor_lifecycle_test
}  // namespace tovik::editor
