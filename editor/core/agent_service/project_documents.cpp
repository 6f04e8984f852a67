/*
 * Loads a project's documents as pairs of relative path and text, resolves imports against them,
 * and writes documents back. Imports are looked up among the loaded documents first and on disk
 * second. Loading and writing both turn to the content provider before the file system, and
 * tovikStem gives paths and import names one form to be compared in.
 */
#include "editor/core/agent_service/project_documents.h"

#include <optional>

#include "base/files/path.h"
#include "base/files/root_path.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/fs/directory_listing.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/host/file_entry.h"

namespace tovik::editor {

namespace {

// Flattens the tree depth first; a folder adds only the files below it, not itself.
void projectDocumentFiles(const std::vector<FileEntry>& entries, std::vector<std::string>& out) {
  for (const FileEntry& entry : entries) {
    if (entry.isDir) {
      projectDocumentFiles(entry.children, out);
    } else {
      out.push_back(entry.path);
    }
  }
}

// The import's stem without the steps that only say where it is relative to its importer.
std::string projectImportStem(const std::string& name) {
  // For example "../../ui/card.tovik" becomes "ui/card".
  std::string stem = tovikStem(name);
  while (stem.rfind("../", 0) == 0 || stem.rfind("./", 0) == 0) stem.erase(0, stem.find('/') + 1);
  return stem;
}

// An exact stem wins over a match on the path's end, whatever the order of the documents; within
// each pass the first match is taken. The "/" put before the stem lets "card" find "ui/card" but
// not "ui/postcard".
std::optional<std::string> projectDocumentByStem(const ProjectDocuments& documents, const std::string& stem) {
  if (stem.empty()) return std::nullopt;
  for (const auto& [path, text] : documents) {
    if (tovikStem(path) == stem) return text;
  }
  for (const auto& [path, text] : documents) {
    const std::string candidate = tovikStem(path);
    if (candidate.size() > stem.size() && candidate.ends_with("/" + stem)) return text;
  }
  return std::nullopt;
}

base::Future<std::optional<std::string>> projectImportFromDisk(std::string root, std::string name) {
  // Taking the stem first means "card" and "card.tovik" both give "card.tovik". Leading "../"
  // steps are kept here, and a path that fails to resolve inside the root counts as not found.
  std::string relative = tovikStem(name) + ".tovik";
  std::string path;
  try {
    path = base::resolveInsideRoot(root, relative);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
  const LocalEditorFileSystem& files = *LocalEditorFileSystem::shared();
  if (!co_await files.exists(path)) co_return std::nullopt;
  co_return co_await files.readFile(path);
}

}  // namespace

std::string tovikStem(std::string_view path) {
  std::string stem(path);
  for (char& c : stem) {
    if (c == '\\') c = '/';
  }
  if (stem.rfind("./", 0) == 0) stem.erase(0, 2);
  if (stem.ends_with(".tovik")) stem.erase(stem.size() - 6);
  return stem;
}

base::Future<ProjectDocuments> loadProjectContents(std::shared_ptr<EditorContentProvider> provider, std::string root) {
  std::vector<std::string> files;
  projectDocumentFiles(listDirectoryTree(root, std::string(".tovik")), files);
  const std::string base = base::normalizePath(root);
  const LocalEditorFileSystem& fileSystem = *LocalEditorFileSystem::shared();
  ProjectDocuments documents;
  for (const std::string& file : files) {
    const std::string relative = base::relativePathInside(base, base::normalizePath(file));
    if (relative.empty() || relative == "." || !base::isInsideRoot(root, file)) continue;
    // The provider's text is preferred, even when empty; the disk is read only when there is no
    // provider or it has no text for the file.
    std::optional<std::string> text = provider ? provider->getFileContent(file) : std::nullopt;
    if (!text) text = co_await fileSystem.readFile(file);
    documents.emplace_back(relative, std::move(*text));
  }
  co_return documents;
}

// The loader shares ownership of the documents, so they live as long as it does.
language::TovikImportLoader projectImportLoader(std::shared_ptr<const ProjectDocuments> documents, std::string root) {
  return [documents = std::move(documents), root = std::move(root)](const std::string& name) {
    if (std::optional<std::string> text = projectDocumentByStem(*documents, projectImportStem(name))) {
      return base::makeReadyFuture(std::move(text));
    }
    return projectImportFromDisk(root, name);
  };
}

base::Future<void> writeTovikFile(std::shared_ptr<EditorContentProvider> provider, std::string root,
                                  std::string relativePath, std::string text) {
  // Resolving comes first, so a path that is refused fails the call before anything is written.
  const std::string path = base::resolveInsideRoot(root, relativePath);
  if (provider && co_await provider->writeFileContent(path, text)) co_return;
  co_await LocalEditorFileSystem::shared()->writeFile(path, text);
}

}  // namespace tovik::editor
