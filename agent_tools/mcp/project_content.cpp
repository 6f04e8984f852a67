#include "agent_tools/mcp/project_content.h"

#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/tovik_content_provider.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"

namespace tovik::agent_tools {

namespace {

// The import's stem without the steps that only say where it is relative to its importer.
std::string projectImportStem(const std::string& name) {
  std::string stem = tovikStem(name);
  while (stem.rfind("../", 0) == 0 || stem.rfind("./", 0) == 0) stem.erase(0, stem.find('/') + 1);
  return stem;
}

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

base::Future<std::optional<std::string>> projectImportFromDisk(std::shared_ptr<TovikContentProvider> provider,
                                                               std::string root, std::string name) {
  std::string path;
  try {
    path = base::resolveInsideRoot(root, tovikStem(name) + ".tovik");
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
  if (!base::isFile(path)) co_return std::nullopt;
  co_return co_await readTovikFile(std::move(provider), path);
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

base::Future<std::optional<std::string>> readTovikFile(std::shared_ptr<TovikContentProvider> provider,
                                                       std::string path) {
  return readProjectFile(std::move(path), std::move(provider));
}

std::vector<std::string> projectContentFilesIn(const std::vector<std::string>& tree, const std::string& root) {
  std::vector<std::string> out;
  const std::string base = base::normalizePath(root);
  auto keep = [&](const std::string& file) {
    const std::string relative = base::relativePathInside(base, base::normalizePath(file));
    if (relative.empty() || relative == "." || isToolingPath(relative)) return;
    if (base::isInsideRoot(root, file)) out.push_back(file);
  };
  // No tree (no project loaded in the editor yet) leaves it to the disk.
  if (!tree.empty()) {
    for (const std::string& file : tree) keep(file);
    return out;
  }
  for (const std::string& file : walkProjectFolder(root, root)) {
    if (file.ends_with(".tovik")) keep(file);
  }
  return out;
}

base::Future<std::vector<std::string>> projectContentFiles(std::shared_ptr<TovikContentProvider> provider,
                                                           std::string root) {
  co_return projectContentFilesIn(provider ? provider->projectFiles() : std::vector<std::string>{}, root);
}

base::Future<ProjectDocuments> loadProjectContents(std::shared_ptr<TovikContentProvider> provider, std::string root) {
  const std::vector<std::string> files = co_await projectContentFiles(provider, root);
  const std::string base = base::normalizePath(root);
  ProjectDocuments documents;
  for (const std::string& file : files) {
    std::optional<std::string> text = co_await readTovikFile(provider, file);
    if (!text) continue;
    documents.emplace_back(base::relativePathInside(base, base::normalizePath(file)), std::move(*text));
  }
  co_return documents;
}

language::TovikImportLoader projectImportLoader(std::shared_ptr<const ProjectDocuments> documents, std::string root,
                                                std::shared_ptr<TovikContentProvider> provider) {
  return [documents = std::move(documents), root = std::move(root), provider](const std::string& name) {
    if (std::optional<std::string> text = projectDocumentByStem(*documents, projectImportStem(name))) {
      return base::makeReadyFuture(std::move(text));
    }
    return projectImportFromDisk(provider, root, name);
  };
}

base::Future<void> writeTovikFile(std::shared_ptr<TovikContentProvider> provider, std::string root,
                                  std::string relativePath, std::string text) {
  const std::string path = base::resolveInsideRoot(root, relativePath);
  if (provider && co_await provider->writeFileContent(path, text)) co_return;
  base::writeFileAtomically(path, text);
}

}  // namespace tovik::agent_tools
