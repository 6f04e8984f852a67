// The "FileTree" and "SearchResults" elements in a document: what reaches the document's
// callbacks and the editor state above the tree.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/shell/editor_shell/tovik_editor_state_builder.h"
#include "editor/tests/file_tree_fixture.h"
#include "editor/widgets/file_tree/file_tree_state_reports.h"
#include "editor/widgets/file_tree/file_tree_widget.h"
#include "editor/widgets/file_tree/tovik_file_tree_builder.h"
#include "editor/widgets/search_results/search_results_widget.h"
#include "editor/widgets/search_results/tovik_search_results_builder.h"
#include "quillon/views/text_views.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/scoped_builders.h"

namespace tovik::editor {
namespace workspace_panel_elements_test {

// Shows documents that use the panel elements, with one project state and one file system shared
// by the builders, so that a test can follow a callback from a widget to the document or to the
// editor state.
class WorkspacePanelElementsTest : public render::testing::HeadlessDocumentTest {
 protected:
  base::TempDir home{"panel-elements-home"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  // Built from history and files, so it has to be declared after both of them.
  EditorProjectState state{history, files};
  std::shared_ptr<AnalysisNotifier> analysis = std::make_shared<AnalysisNotifier>(nullptr);

  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    // Registered before a test calls show(), because the documents name these elements and need
    // their builders by then.
    builders.add({std::make_shared<TovikEditorStateBuilder>(state, analysis),
                                                             std::make_shared<TovikFileTreeBuilder>(files, state),
                                                             std::make_shared<TovikSearchResultsBuilder>(files)});
  }

  // The text views that show `text`.
  std::vector<quillon::Element*> textsShowing(const std::string& text) {
    // Searches the whole view tree and compares the complete text, so "a.tovik" does not match a
    // longer path that ends in it. An empty result means that nothing shows the text.
    std::vector<quillon::Element*> found;
    for (quillon::Element* element : quillon::testing::elementsOf<quillon::Text>(rootElement()))
      if (static_cast<const quillon::Text&>(element->view()).data == text) found.push_back(element);
    return found;
  }

  // Gives the controller of the first EditorStateProvider found, or null when the document has
  // none. The pointer does not own it: the provider's notifier does, so use it only while that
  // document is shown.
  EditorStateController* controller() {
    auto providers = quillon::testing::elementsOf<EditorStateProvider>(rootElement());
    return providers.empty() ? nullptr
                             : static_cast<const EditorStateProvider&>(providers.at(0)->view()).notifier.get();
  }
  // What it adds to the default register goes when it ends.
  render::testing::ScopedBuilders builders;
};

TEST_F(WorkspacePanelElementsTest, AFileTreeReportsDeletesRenamesAndItsScannerToTheEditorStateAbove) {
  show("EditorState\n  SizedBox width: 300 height: 200\n    FileTree\n", {300, 200});
  EditorStateController* state = controller();
  ASSERT_TRUE(state);
  std::vector<std::string> heard;
  // These handlers are set after the tree has been built and must still be heard, so a report has
  // to look up the controller's handler when it happens, not copy it at build time.
  state->onFileDeleted = [&](const std::string& path) { heard.push_back("deleted " + path); };
  state->onFileRenamed = [&](const std::string& from, const std::string& to) { heard.push_back(from + " -> " + to); };
  ASSERT_EQ(views<FileTreeWidget>().size(), 1u);
  const FileTreeWidget& tree = *views<FileTreeWidget>()[0];
  // This FileTree names no rootPath, yet its scanner is already known to the state: the scanner is
  // created without waiting for a folder.
  EXPECT_NE(state->directoryScanner, nullptr);
  // The widget's callbacks are called directly, so the paths need not exist; only the forwarding
  // is under test.
  tree.onFileDeleted("/p/a.tovik");
  tree.onFileRenamed("/p/b.tovik", "/p/c.tovik");
  EXPECT_EQ(heard, (std::vector<std::string>{"deleted /p/a.tovik", "/p/b.tovik -> /p/c.tovik"}));
}

// The four parameters reach the tree: it lists `rootPath` through `filter`, and a tapped file
// and a folder opened through the tree's prompt reach the document as "path".
TEST_F(WorkspacePanelElementsTest, AFileTreeShowsItsRootThroughItsFilterAndNamesWhatIsChosen) {
  file_tree_fixture::FileTreeFolder project{"a.tovik", "notes.md"};
  base::TempDir picked{"panel-elements-picked"};
  // The first tree sets all four parameters. The second has an empty rootPath and leaves out
  // filter and onDirectoryOpened, to show what missing values become.
  show("Column @chosen: \"\" @opened: \"\"\n"
       "  SizedBox width: 300 height: 200\n"
       "    FileTree rootPath: \"" + project.path() + "\" filter: \".tovik\" "
       "onFileSelected: (path){ chosen = path } onDirectoryOpened: (path){ opened = path }\n"
       "  SizedBox width: 300 height: 200\n"
       "    FileTree rootPath: \"\" onFileSelected: (path){ chosen = path }\n",
       {300, 400});
  const std::vector<const FileTreeWidget*> trees = views<FileTreeWidget>();
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_EQ(trees[0]->root, project.path());
  EXPECT_EQ(trees[0]->filter, ".tovik");
  EXPECT_EQ(trees[1]->root, std::nullopt) << "an empty rootPath counts as none";
  EXPECT_EQ(trees[1]->filter, std::nullopt);
  // Without onDirectoryOpened in the document the callback stays empty; it is not filled with one
  // that does nothing.
  EXPECT_FALSE(trees[1]->onOpenFolder);

  // The listing arrives through the loop but reaches the text views only after a pump, so the
  // condition pumps each time before it looks.
  ASSERT_TRUE(file_tree_fixture::runReadyWorkUntil(loop, [&] {
    host->pump();
    return !textsShowing("a.tovik").empty();
  }));
  EXPECT_TRUE(textsShowing("notes.md").empty()) << "the filter hides it";
  // Taps the middle of the row's text wherever the layout put it, so the test does not depend on
  // row heights. The document then receives the file's full path, not just the name shown.
  host->tap(quillon::testing::globalRect(*textsShowing("a.tovik").at(0)).center());
  host->pump();
  EXPECT_EQ(valueOf("chosen"), language::TovikValue(project.file("a.tovik")));

  // Calls the callback itself in place of going through the prompt, so no folder picker is needed.
  trees[0]->onOpenFolder(picked.path());
  EXPECT_EQ(valueOf("opened"), language::TovikValue(picked.path()));
}

TEST(FileTreeStateReports, TheEditorStateDropsTheScannerWhenTheTreeGoesAndNothingIsReportedWithoutOne) {
  base::EventLoop loop;
  quillon::HeadlessHost host({300, 200});
  base::TempDir home{"panel-elements-tree"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  EditorStateController controller(nullptr, nullptr, nullptr);
  auto tree = std::make_shared<FileTreeWidget>(std::nullopt, std::make_shared<LocalEditorFileSystem>(), state);
  // Connected before the tree is mounted, because onScannerCreated has to be set by the time the
  // scanner is made.
  reportFileTreeToEditorState(*tree, &controller);
  host.setRootView(tree);
  host.pump();
  ASSERT_NE(controller.directoryScanner, nullptr);
  // The test still holds the tree through its shared pointer, so it is the unmounting, not the
  // widget's destruction, that must clear the controller's scanner. A pointer kept after that
  // could outlive the scanner.
  host.setRootView(nullptr);
  host.pump();
  EXPECT_EQ(controller.directoryScanner, nullptr);

  FileTreeWidget alone(std::nullopt, std::make_shared<LocalEditorFileSystem>(), state);
  // With no controller, no callbacks are installed, so code that tests them for being set sees
  // none.
  reportFileTreeToEditorState(alone, nullptr);
  EXPECT_FALSE(alone.onFileDeleted);
  EXPECT_FALSE(alone.onScannerCreated);
}

TEST_F(WorkspacePanelElementsTest, SearchResultsPassesItsFolderAndFilterAndNamesTheChosenFileAndLine) {
  base::TempDir folder{"panel-elements-search"};
  // The starting values "", -1 and 0 all differ from the expected results, so each later check
  // proves that its handler ran.
  show("Column @chosen: \"\" @at: -1 @closed: 0\n"
       "  SizedBox width: 400 height: 150\n"
       "    SearchResults rootPath: \"" + folder.path() + "\" filter: \".tovik\" "
       "onResultSelected: (path, line){ chosen = path; at = line } onClose: (){ closed = closed + 1 }\n"
       "  SizedBox width: 400 height: 150\n"
       "    SearchResults rootPath: \"\"\n",
       {400, 300});
  const std::vector<const SearchResultsWidget*> panels = views<SearchResultsWidget>();
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0]->rootPath, folder.path());
  EXPECT_EQ(panels[0]->filter, ".tovik");
  EXPECT_EQ(panels[1]->rootPath, std::nullopt);
  // Handlers left out of the document stay empty, as with the file tree.
  EXPECT_FALSE(panels[1]->onResultSelected);
  EXPECT_FALSE(panels[1]->onClose);
  panels[0]->onResultSelected(folder.path() + "/a.tovik", 4);
  panels[0]->onClose();
  EXPECT_TRUE(valueOf("chosen") == language::TovikValue(folder.path() + "/a.tovik"));
  EXPECT_TRUE(valueOf("at") == language::TovikValue(std::int64_t{4}));
  // The handler adds 1 to closed, so a result of 1 shows that onClose ran exactly once.
  EXPECT_TRUE(valueOf("closed") == language::TovikValue(std::int64_t{1}));
}

}  // namespace workspace_panel_elements_test
}  // namespace tovik::editor
