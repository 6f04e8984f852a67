#include "editor/widgets/file_tree/file_tree_widget.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/file_entry.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/tests/file_tree_fixture.h"
#include "editor/widgets/file_tree/directory_scanner.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "render/tests/picture_compare.h"

namespace tovik::editor {
namespace file_tree_widget_test {

using file_tree_fixture::FileTreeFolder;
using file_tree_fixture::runLoopUntil;

// The root row has a second line; the others are one line each.
constexpr double kFirstRowY = 4 + 36 + 11;
double fileTreeRowY(int row) { return row == 0 ? 20 : kFirstRowY + FileTreeWidget::kRowHeight * (row - 1); }

struct TreeOnScreen {
  base::EventLoop loop;
  FileTreeFolder project{"src/a.tovik", "src/ui/b.tovik", "docs/readme.md", "main.tovik"};
  base::TempDir home{"editor-file-tree-home"};
  ProjectHistory history{home.file("projects.json")};
  EditorProjectState state{history};
  quillon::HeadlessHost host{{300, 400}};
  DirectoryScanner* scanner = nullptr;
  std::vector<std::string> opened;
  std::vector<std::string> renamed;
  int scans = 0;
  quillon::ListenerHandle listening;

  explicit TreeOnScreen(double width = 300) : host({width, 400}) {
    project.write(".tovik/state.json", R"({"expandedPaths": ["src"], "selectedFile": "main.tovik"})");
    auto tree = std::make_shared<FileTreeWidget>(project.path(), std::make_shared<LocalEditorFileSystem>(), state);
    tree->onOpenFile = [this](const std::string& path) { opened.push_back(path); };
    tree->onFileRenamed = [this](const std::string& from, const std::string& to) { renamed.push_back(from + " -> " + to); };
    tree->onScannerCreated = [this](DirectoryScanner& created) {
      scanner = &created;
      listening = created.addListener([this] { ++scans; });
    };
    host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), tree));
    host.pump();
    EXPECT_TRUE(runLoopUntil(loop, [this] { return scans > 0; }));
    host.pump();
  }
  ~TreeOnScreen() {
    host.setRootView(nullptr);
    state.dispose();
  }
  void tapRow(int row) {
    host.tap({60, fileTreeRowY(row)});
    host.pump();
  }
};

TEST(FileTreeWidget, OpensWithTheRememberedExpansionAndSelectionAndClicksToggleOrOpen) {
  TreeOnScreen t;
  ASSERT_NE(t.scanner, nullptr);
  ASSERT_TRUE(t.scanner->root);
  EXPECT_TRUE(t.scanner->root->children[1].isExpanded);  // "src" from state.json
  EXPECT_EQ(t.state.selectedFile, t.project.file("main.tovik"));

  // Rows: root, docs, src, ui, a.tovik, main.tovik. A folder toggles without being selected.
  t.tapRow(1);
  EXPECT_TRUE(t.state.expandedPaths.contains(t.project.file("docs")));
  EXPECT_EQ(t.state.selectedFile, t.project.file("main.tovik"));
  EXPECT_TRUE(t.opened.empty());
  // Rows now: root, docs, readme.md, src, ui, a.tovik, main.tovik.
  t.tapRow(5);
  EXPECT_EQ(t.opened, std::vector<std::string>{t.project.file("src/a.tovik")});
  EXPECT_EQ(t.state.selectedFile, t.project.file("src/a.tovik"));
  EXPECT_TRUE(t.state.savePending());

  // The click gave the tree focus: keys move the selection, Left goes to the parent and closes it.
  t.host.pressKey(quillon::keys::arrowDown);
  EXPECT_EQ(t.state.selectedFile, t.project.file("main.tovik"));
  t.host.pressKey(quillon::keys::arrowUp);
  t.host.pressKey(quillon::keys::arrowLeft);
  EXPECT_EQ(t.state.selectedFile, t.project.file("src"));
  t.host.pressKey(quillon::keys::arrowLeft);
  t.host.pump();
  EXPECT_FALSE(t.state.expandedPaths.contains(t.project.file("src")));
  EXPECT_TRUE(t.state.expandedPaths.contains(t.project.path()));
}

TEST(FileTreeWidget, ATreeShownAgainOverTheOpenProjectLeavesItOpenAsItIs) {
  TreeOnScreen t;
  ASSERT_TRUE(t.state.loaded.value());
  int loads = 0;
  const quillon::ListenerHandle counting = t.state.loaded.addListener([&] { ++loads; });
  // Rows: root, docs, src, ui, a.tovik, main.tovik.
  t.tapRow(4);
  ASSERT_EQ(t.state.selectedFile, t.project.file("src/a.tovik"));

  // The tree goes and comes back, as the studio's modes show and hide it.
  t.host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), quillon::SizedBox::shrink()));
  t.host.pump();
  int scans = 0;
  quillon::ListenerHandle listening;
  auto tree = std::make_shared<FileTreeWidget>(t.project.path(), std::make_shared<LocalEditorFileSystem>(), t.state);
  tree->onScannerCreated = [&](DirectoryScanner& created) {
    listening = created.addListener([&] { ++scans; });
  };
  t.host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), tree));
  t.host.pump();
  ASSERT_TRUE(runLoopUntil(t.loop, [&] { return scans > 0; }));
  EXPECT_EQ(loads, 0) << "the project was opened again";
  EXPECT_EQ(t.state.selectedFile, t.project.file("src/a.tovik")) << "what the user chose was read back over";
}

TEST(FileTreeWidget, ANameCutByANarrowTreeShowsWholeInATooltip) {
  const auto tooltips = [](TreeOnScreen& t) {
    std::set<std::string> messages;
    for (quillon::Element* tip :
         quillon::testing::elementsOf<quillon::Tooltip>(*t.host.binding().rootElement(t.host.viewId())))
      messages.insert(static_cast<const quillon::Tooltip&>(tip->view()).message);
    return messages;
  };
  {
    // Wide enough for the root row's folder, whose name holds the temporary folder's path.
    TreeOnScreen wide(1600);
    EXPECT_EQ(tooltips(wide), std::set<std::string>{}) << "nothing is cut in a wide tree";
  }
  // At the pane's default 100 px: rows root, docs, src, ui, a.tovik, main.tovik.
  TreeOnScreen narrow(100);
  const std::set<std::string> shown = tooltips(narrow);
  EXPECT_TRUE(shown.count("main.tovik"));
  EXPECT_TRUE(shown.count("a.tovik"));
  EXPECT_TRUE(shown.count(std::filesystem::path(narrow.project.path()).filename().string()))
      << "the root's name";
  for (const char* fits : {"docs", "src", "ui"}) EXPECT_FALSE(shown.count(fits)) << fits;
}

TEST(FileTreeWidget, AFileMadeByAnotherProcessAppearsWithTheExpansionKept) {
  TreeOnScreen t;
  t.tapRow(1);  // open "docs"
  const int before = t.scans;
  ASSERT_EQ(std::system(("touch " + t.project.file("docs/zz.md")).c_str()), 0);
  ASSERT_TRUE(runLoopUntil(t.loop, [&] { return t.scans > before; }));
  t.host.pump();
  // Rows: root, docs, readme.md, zz.md, src, ...: the new file opens from its row.
  t.tapRow(3);
  EXPECT_EQ(t.opened, std::vector<std::string>{t.project.file("docs/zz.md")});
  EXPECT_TRUE(t.scanner->root->children[0].isExpanded);
  EXPECT_TRUE(t.scanner->root->children[1].isExpanded);
}

TEST(FileTreeWidget, ARowHeldFor150MsDragsOntoAFolderAndAQuickSwipeMovesNothing) {
  TreeOnScreen t;
  // Rows: root, docs, src, ui, a.tovik, main.tovik.
  // A quick swipe runs no loop between its press and its release, so the hold timer cannot fire
  // however slow the machine is; a held row waits well past the 150 ms.
  auto swipe = [&](int from, int to, std::chrono::milliseconds hold) {
    t.host.sendPointer(quillon::PointerChange::down, {60, fileTreeRowY(from)});
    if (hold.count() > 0) file_tree_fixture::runLoopFor(t.loop, hold);
    t.host.pump();
    t.host.sendPointer(quillon::PointerChange::move, {60, fileTreeRowY(to)});
    t.host.pump();
    t.host.sendPointer(quillon::PointerChange::up, {60, fileTreeRowY(to)}, 0);
    t.host.pump();
    t.loop.runUntilIdle();
  };
  swipe(5, 1, std::chrono::milliseconds(0));
  EXPECT_TRUE(t.renamed.empty());
  swipe(4, 2, std::chrono::milliseconds(200));  // onto its own folder: refused
  EXPECT_TRUE(t.renamed.empty());
  swipe(5, 1, std::chrono::milliseconds(200));
  EXPECT_EQ(t.renamed, std::vector<std::string>{t.project.file("main.tovik") + " -> " + t.project.file("docs/main.tovik")});
  EXPECT_TRUE(base::pathExists(t.project.file("docs/main.tovik")));
}

// Holds an exclusive lock on a file for as long as it lives.
class FolderTurn {
 public:
  explicit FolderTurn(const std::string& lockFile) : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FolderTurn() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderTurn(const FolderTurn&) = delete;
  FolderTurn& operator=(const FolderTurn&) = delete;
  bool taken() const { return fd_ >= 0; }

 private:
  int fd_;
};

TEST(FileTreeWidget, LooksAsReviewed) {
  base::EventLoop loop;
  // A fixed folder, so that the root row's second line is the same at every run. Runs of this
  // test in other processes (parallel suites, other checkouts) take turns on it.
  const std::string root = "/tmp/tovik-file-tree-picture";
  const FolderTurn turn(root + ".lock");
  ASSERT_TRUE(turn.taken());
  std::filesystem::remove_all(root);
  for (const char* file : {"tovik/main.tovik", "tovik/pages/about.tovik", "data/items.json", "README.md"}) {
    const std::string path = root + "/" + file;
    base::makeDirectories(path.substr(0, path.rfind('/')));
    base::writeFileAtomically(path, "");
  }
  base::makeDirectories(root + "/.tovik");
  base::writeFileAtomically(root + "/.tovik/state.json", R"({"expandedPaths": ["tovik"], "selectedFile": "tovik/main.tovik"})");
  base::TempDir home{"editor-file-tree-home"};
  ProjectHistory history{home.file("projects.json")};
  EditorProjectState state{history};
  quillon::HeadlessHost host{{240, 200}};
  auto tree = std::make_shared<FileTreeWidget>(root, std::make_shared<LocalEditorFileSystem>(), state);
  DirectoryScanner* scanner = nullptr;
  tree->onScannerCreated = [&](DirectoryScanner& created) { scanner = &created; };
  host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), tree));
  host.pump();
  ASSERT_TRUE(runLoopUntil(loop, [&] { return scanner && scanner->root.has_value(); }));
  host.pump();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "file_tree/project_tree.png"));
  host.setRootView(nullptr);
  state.dispose();
  std::filesystem::remove_all(root);
}

TEST(FileTreeWidget, WithoutARootItOffersToOpenAFolder) {
  base::EventLoop loop;
  base::TempDir home{"editor-file-tree-home"};
  FileTreeFolder picked{"x.tovik"};
  ProjectHistory history{home.file("projects.json")};
  EditorProjectState state{history};
  auto files = std::make_shared<LocalEditorFileSystem>();
  files->setDirectoryPicker([&] { return base::makeReadyFuture(std::optional<std::string>(picked.path())); });
  quillon::HeadlessHost host{{300, 400}};
  auto tree = std::make_shared<FileTreeWidget>(std::nullopt, files, state);
  std::vector<std::string> folders;
  tree->onOpenFolder = [&](const std::string& path) { folders.push_back(path); };
  DirectoryScanner* scanner = nullptr;
  tree->onScannerCreated = [&](DirectoryScanner& created) { scanner = &created; };
  host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), tree));
  host.pump();
  host.tap({150, 200 + 32});  // the button below the big icon
  host.pump();
  ASSERT_TRUE(runLoopUntil(loop, [&] { return !folders.empty(); }));
  EXPECT_EQ(folders, std::vector<std::string>{picked.path()});
  ASSERT_TRUE(runLoopUntil(loop, [&] { return scanner && scanner->root.has_value(); }));
  EXPECT_EQ(scanner->root->path, picked.path());
  host.setRootView(nullptr);
}

}  // namespace file_tree_widget_test
}  // namespace tovik::editor
