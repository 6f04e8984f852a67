/*
 * Answers questions about the open project's files and takes writes to them. Tabs and document
 * text come from the code editor view behind the shared link, while the project's root comes from
 * a callback asked on each call; nothing is cached here. Reads come back empty when the view or
 * its documents are absent. Writes go through the view too and finish asynchronously.
 */
#include "editor/shell/ai_studio/studio_content_provider.h"

#include "editor/core/fs/directory_listing.h"
#include "editor/core/host/file_entry.h"
#include "editor/shell/ai_studio/studio_code_pane.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"

namespace tovik::editor {

namespace {

// Walks the tree depth first and appends file paths in listing order; a directory's own path is
// left out. The vector isn't cleared, so results add to what it already holds.
void studioContentTovikFiles(const std::vector<FileEntry>& entries, std::vector<std::string>& out) {
  for (const FileEntry& entry : entries) {
    if (entry.isDir) {
      studioContentTovikFiles(entry.children, out);
    } else {
      out.push_back(entry.path);
    }
  }
}

// A coroutine, so path and text are taken by value: they then live in its frame, while references
// could dangle once the caller returns. The result is true once the apply-diff has run to its end.
base::Future<bool> studioApplyWrite(CodeEditorView* view, std::string path, std::string text) {
  co_await view->editor().handleApplyDiff(std::move(path), std::move(text));
  co_return true;
}

}  // namespace

StudioContentProvider::StudioContentProvider(std::shared_ptr<StudioCodeEditorLink> link,
                                             std::function<std::optional<std::string>()> projectRoot)
    : link_(std::move(link)), projectRoot_(std::move(projectRoot)) {}

std::vector<std::string> StudioContentProvider::openFiles() const {
  std::vector<std::string> paths;
  if (!link_ || !link_->view || !link_->view->tabs()) return paths;
  for (const EditorTabsController::TabPtr& tab : link_->view->tabs()->tabs()) paths.push_back(tab->path);
  return paths;
}

std::optional<std::string> StudioContentProvider::getFileContent(const std::string& path) const {
  if (!link_ || !link_->view || !link_->view->openDocuments()) return std::nullopt;
  const OpenDocuments& open = *link_->view->openDocuments();
  // Only the active document's text is given: a file open in a background tab answers nullopt, and
  // so does a call while no path is active, since an empty optional never equals a string.
  if (open.activePath() != path || !open.active() || !open.active()->document) return std::nullopt;
  return open.active()->document->text();
}

std::vector<std::string> StudioContentProvider::projectFiles() const {
  std::vector<std::string> files;
  const std::optional<std::string> root = projectRoot_ ? projectRoot_() : std::nullopt;
  // A missing callback, no root and an empty root all give an empty list, so no listing starts
  // from an empty path.
  if (root && !root->empty()) studioContentTovikFiles(listDirectoryTree(*root, std::string(".tovik")), files);
  return files;
}

std::optional<std::string> StudioContentProvider::workspaceRoot() const {
  std::optional<std::string> root = projectRoot_ ? projectRoot_() : std::nullopt;
  if (root && root->empty()) return std::nullopt;
  return root;
}

std::optional<std::pair<std::string, std::string>> StudioContentProvider::activeFile() const {
  if (!link_ || !link_->view || !link_->view->openDocuments()) return std::nullopt;
  const OpenDocuments& open = *link_->view->openDocuments();
  if (!open.activePath() || !open.active() || !open.active()->document) return std::nullopt;
  return std::make_pair(*open.activePath(), open.active()->document->text());
}

base::Future<bool> StudioContentProvider::writeFileContent(const std::string& path, const std::string& text) {
  // Through the editor's apply-diff whether or not the file is open: an open document changes as
  // one edit and is saved, another file is written to disk, and the project is swept again.
  CodeEditorView* view = link_ ? link_->view : nullptr;
  if (!view) return base::makeReadyFuture(false);
  return studioApplyWrite(view, path, text);
}

}  // namespace tovik::editor
