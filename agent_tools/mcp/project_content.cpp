#include "agent_tools/mcp/project_content.h"

#include <algorithm>

#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/tovik_content_provider.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"

namespace tovik::agent_tools {

namespace {

// Stem to text in the order of the documents; a later document of the same stem replaces the
// text and keeps the first one's place.
using StemTexts = std::vector<std::pair<std::string, std::string>>;

StemTexts stemTextsOf(const ProjectDocuments& documents) {
  StemTexts stems;
  for (const auto& [path, text] : documents) {
    const std::string stem = tovikStem(path);
    const auto known = std::find_if(stems.begin(), stems.end(), [&](const auto& entry) { return entry.first == stem; });
    if (known != stems.end())
      known->second = text;
    else
      stems.emplace_back(stem, text);
  }
  return stems;
}

std::optional<std::string> projectDocumentByStem(const StemTexts& stems, const std::string& stem) {
  if (stem.empty()) return std::nullopt;
  for (const auto& [candidate, text] : stems)
    if (candidate == stem) return text;
  for (const auto& [candidate, text] : stems)
    if (candidate.ends_with("/" + stem)) return text;
  return std::nullopt;
}

// The import path as written, below the root: never a file outside the project, which a cloned
// project's import would otherwise read into the analysis.
base::Future<std::optional<std::string>> projectImportFromDisk(std::shared_ptr<TovikContentProvider> provider,
                                                               std::string root, std::string name) {
  if (root.empty() || name.empty() || name.front() == '/') co_return std::nullopt;
  std::string path;
  try {
    path = base::resolveInsideRoot(root, name);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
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

std::vector<std::string> projectContentFilesIn(const std::optional<std::vector<std::string>>& tree,
                                               const std::string& root) {
  std::vector<std::string> out;
  const std::string base = base::normalizePath(root);
  auto keep = [&](const std::string& file) {
    const std::string relative = base::relativePathInside(base, base::normalizePath(file));
    if (relative.empty() || relative == "." || isToolingPath(relative)) return;
    if (base::isInsideRoot(root, file)) out.push_back(file);
  };
  // The editor's tree, when there is an editor, even while it is empty: its view of the project wins.
  if (tree) {
    for (const std::string& file : *tree) keep(file);
    return out;
  }
  for (const std::string& file : walkProjectFolder(root, root)) {
    if (file.ends_with(".tovik")) keep(file);
  }
  return out;
}

base::Future<std::vector<std::string>> projectContentFiles(std::shared_ptr<TovikContentProvider> provider,
                                                           std::string root) {
  co_return projectContentFilesIn(provider ? std::optional(provider->projectFiles()) : std::nullopt, root);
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
  auto stems = std::make_shared<const StemTexts>(stemTextsOf(*documents));
  return [stems = std::move(stems), root = std::move(root), provider](const std::string& name) {
    if (std::optional<std::string> text = projectDocumentByStem(*stems, tovikStem(name))) {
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
