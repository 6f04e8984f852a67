#include "editor/widgets/code_editor/code_editor_content_provider.h"

#include "base/files/path.h"
#include "editor/core/fs/directory_listing.h"
#include "editor/core/fs/file_entry.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"

namespace tovik::editor {

namespace {

void codeEditorContentTovikFiles(const std::vector<FileEntry>& entries, std::vector<std::string>& out) {
  for (const FileEntry& entry : entries) {
    if (entry.isDir) {
      codeEditorContentTovikFiles(entry.children, out);
    } else {
      out.push_back(entry.path);
    }
  }
}

base::Future<bool> codeEditorApplyWrite(CodeEditorView* view, std::string path, std::string text) {
  co_await view->editor().handleApplyDiff(std::move(path), std::move(text));
  co_return true;
}

}  // namespace

CodeEditorContentProvider::CodeEditorContentProvider(std::function<CodeEditorView*()> view,
                                                     std::function<std::optional<std::string>()> projectRoot)
    : view_(std::move(view)), projectRoot_(std::move(projectRoot)) {}

std::vector<std::string> CodeEditorContentProvider::openFiles() const {
  std::vector<std::string> paths;
  CodeEditorView* view = view_ ? view_() : nullptr;
  if (!view || !view->tabs()) return paths;
  for (const EditorTabsController::TabPtr& tab : view->tabs()->tabs()) paths.push_back(tab->path);
  return paths;
}

std::optional<std::string> CodeEditorContentProvider::getFileContent(const std::string& path) const {
  const std::shared_ptr<const std::string> text = sharedFileContent(path);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::shared_ptr<const std::string> CodeEditorContentProvider::sharedFileContent(const std::string& path) const {
  CodeEditorView* view = view_ ? view_() : nullptr;
  if (!view || !view->openDocuments()) return nullptr;
  const OpenDocuments& open = *view->openDocuments();
  if (open.activePath() != path || !open.active() || !open.active()->document) return nullptr;
  return open.active()->document->sharedText();
}

bool CodeEditorContentProvider::analysedText(const std::string& key, const std::string& text) const {
  CodeEditorView* view = view_ ? view_() : nullptr;
  const std::optional<std::string> root = projectRoot_ ? projectRoot_() : std::nullopt;
  if (!view || !view->openDocuments() || !view->editor().publishesFindings() || !root || root->empty()) return false;
  const OpenDocuments& open = *view->openDocuments();
  const std::shared_ptr<EditorDocument> document = open.active() ? open.active()->document : nullptr;
  // The editor publishes the findings of its own analysis, once it is there.
  if (!document || !document->analysisIsCurrentOrComing()) return false;
  const std::optional<std::string> path = open.activePath();
  if (!path || base::relativePathInside(base::normalizePath(*root), base::normalizePath(*path)) != key) return false;
  return *document->sharedText() == text;
}

std::vector<std::string> CodeEditorContentProvider::projectFiles() const { return projectFilesAway()(); }

std::function<std::vector<std::string>()> CodeEditorContentProvider::projectFilesAway() const {
  return [root = projectRoot_ ? projectRoot_() : std::nullopt] {
    std::vector<std::string> files;
    if (root && !root->empty()) codeEditorContentTovikFiles(listDirectoryTree(*root, std::string(".tovik")), files);
    return files;
  };
}

std::optional<std::string> CodeEditorContentProvider::workspaceRoot() const {
  std::optional<std::string> root = projectRoot_ ? projectRoot_() : std::nullopt;
  if (root && root->empty()) return std::nullopt;
  return root;
}

std::optional<std::pair<std::string, std::string>> CodeEditorContentProvider::activeFile() const {
  CodeEditorView* view = view_ ? view_() : nullptr;
  if (!view || !view->openDocuments()) return std::nullopt;
  const OpenDocuments& open = *view->openDocuments();
  if (!open.activePath() || !open.active() || !open.active()->document) return std::nullopt;
  return std::make_pair(*open.activePath(), open.active()->document->text());
}

base::Future<bool> CodeEditorContentProvider::writeFileContent(const std::string& path, const std::string& text) {
  // Through the editor's apply-diff whether or not the file is open: an open document changes as
  // one edit and is saved, another file is written to disk, and the project is swept again.
  CodeEditorView* view = view_ ? view_() : nullptr;
  if (!view) return base::makeReadyFuture(false);
  return codeEditorApplyWrite(view, path, text);
}

}  // namespace tovik::editor
