#include "editor/widgets/file_tree/file_tree_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/widgets/file_tree/file_tree_rows.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"

namespace tovik::editor {
namespace file_tree_widget_test {

// A small project: two folders, a root file and the tool folders the tree leaves out.
struct FileTreeProject {
  base::TempDir folder{"editor-file-tree"};
  FileTreeProject() {
    for (const char* file : {"tovik/main.tovik", "tovik/pages/about.tovik", "data/items.json", "README.md",
                             ".git/HEAD", ".tovik/state.json", ".DS_Store", "project.json"}) {
      const std::string path = folder.file(file);
      base::makeDirectories(path.substr(0, path.rfind('/')));
      base::writeFileAtomically(path, "{}");
    }
  }
  std::string file(const std::string& relative) const { return folder.file(relative); }
};

std::vector<std::string> fileTreeNames(const std::vector<FileTreeRow>& rows) {
  std::vector<std::string> names;
  for (const FileTreeRow& row : rows)
    names.push_back(std::string(std::size_t(row.depth) * 2, ' ') + row.name);
  return names;
}

TEST(FileTreeRows, FoldersComeFirstToolFoldersAreLeftOutAndExpandedFoldersShowTheirEntries) {
  FileTreeProject project;
  EXPECT_EQ(fileTreeNames(fileTreeRows(project.folder.path(), [](const std::string&) { return false; })),
            (std::vector<std::string>{"data", "tovik", "README.md", "project.json"}));
  const std::string tovik = project.file("tovik");
  EXPECT_EQ(
      fileTreeNames(
          fileTreeRows(project.folder.path(), [&](const std::string& path) { return path == tovik; })),
      (std::vector<std::string>{"data", "tovik", "  pages", "  main.tovik", "README.md", "project.json"}));
  EXPECT_TRUE(fileTreeRows(project.file("missing"), [](const std::string&) { return true; }).empty());
}

TEST(FileTreeWidget, ATapOpensAFolderAndRemembersItAndATapOnAFileOpensIt) {
  base::EventLoop loop;
  FileTreeProject project;
  base::TempDir home{"editor-file-tree-home"};
  ProjectHistory history{home.file("projects.json")};
  EditorProjectState state{history};
  base::Future<void> opened = state.setProjectRoot(project.folder.path());
  loop.runUntilIdle();
  opened.get();

  quillon::HeadlessHost host({300, 400});
  auto tree = std::make_shared<FileTreeWidget>(project.folder.path(),
                                               std::make_shared<LocalEditorFileSystem>(), state);
  std::vector<std::string> openedFiles;
  tree->onOpenFile = [&](const std::string& path) { openedFiles.push_back(path); };
  host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), tree));
  host.pump();

  const double row = FileTreeWidget::kRowHeight;
  host.tap({40, row * 1.5});  // "tovik"
  host.pump();
  EXPECT_TRUE(state.expandedPaths.contains(project.file("tovik")));
  EXPECT_TRUE(state.savePending());
  host.tap({40, row * 3.5});  // "main.tovik", below "pages"
  host.pump();
  EXPECT_EQ(openedFiles, std::vector<std::string>{project.file("tovik/main.tovik")});
  EXPECT_EQ(state.selectedFile, project.file("tovik/main.tovik"));
  host.tap({40, row * 1.5});
  host.pump();
  EXPECT_FALSE(state.expandedPaths.contains(project.file("tovik")));
  state.dispose();
}

}  // namespace file_tree_widget_test
}  // namespace tovik::editor
