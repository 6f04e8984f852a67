/*
 * Lists, loads, indexes and writes a project's documents, asking the provider before the disk.
 * Paths from the provider's tree or a folder walk are filtered to those inside the root and
 * outside the tooling folders; their texts are then read in that order and indexed by stem. The
 * import loader answers from that index and turns to the path below the root only on a miss. The
 * index shares ownership of the documents and refers to them by position, so the list must not
 * change once it has been indexed.
 */
#include "agent_tools/mcp/project_content.h"


#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/tovik_content_provider.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"

namespace tovik::agent_tools {

namespace {

// The map gives the exact stem at once; otherwise the stems are scanned in listing order and the
// first one ending with the name wins. With a/util listed before b/util, an import of util gets
// a/util.
std::optional<std::string> projectDocumentByStem(const ProjectStems& stems, const std::string& stem) {
  if (stem.empty()) return std::nullopt;
  if (auto exact = stems.placeOf.find(stem); exact != stems.placeOf.end())
    return (*stems.documents)[stems.order[exact->second].second].second;
  // The slash makes the match start at a folder boundary, so util does not find myutil.
  const std::string ending = "/" + stem;
  for (const auto& [candidate, document] : stems.order)
    if (candidate.ends_with(ending)) return (*stems.documents)[document].second;
  return std::nullopt;
}

// The import path as written, below the root: never a file outside the project, which a cloned
// project's import would otherwise read into the analysis.
base::Future<std::optional<std::string>> projectImportFromDisk(std::shared_ptr<TovikContentProvider> provider,
                                                               std::string root, std::string name) {
  if (root.empty() || name.empty() || name.front() == '/') co_return std::nullopt;
  std::string path;
  // A name that leads out of the root makes the resolver throw. That counts as an import not
  // found, so the caller gets an empty result and not a failed future.
  try {
    path = base::resolveInsideRoot(root, name);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
  // The name keeps its spelling here: no ".tovik" is added, unlike the stem lookup, which ignores
  // that ending. The provider is still asked for the path before the disk.
  co_return co_await readTovikFile(std::move(provider), path);
}

}  // namespace

// Backslashes are turned first so that ".\" is recognised as a leading "./" too:
// ".\pages\home.tovik" becomes "pages/home". Just one "./" is removed, and letter case is kept.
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
  // The tooling test looks at the normalised relative path, while the path is passed on in the
  // spelling it was listed with. The second inside test also follows links, which the comparison
  // of the paths as text cannot do.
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
    // The ending is tested for walked files alone; what the provider's tree lists is taken as
    // documents already.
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
    // Reads are awaited one after another, which keeps the result in listing order; the stem index
    // relies on that order to decide which document is the later one.
    std::optional<std::string> text = co_await readTovikFile(provider, file);
    if (!text) continue;
    documents.emplace_back(base::relativePathInside(base, base::normalizePath(file)), std::move(*text));
  }
  co_return documents;
}

// A later document of a stem replaces the earlier one's text and keeps its place. Each document
// is looked up once by its stem, and no text is copied: a large project's sweep makes this on the
// loop.
std::shared_ptr<const ProjectStems> projectStems(std::shared_ptr<const ProjectDocuments> documents) {
  auto stems = std::make_shared<ProjectStems>();
  stems->placeOf.reserve(documents->size());
  for (std::size_t index = 0; index < documents->size(); ++index) {
    std::string stem = tovikStem((*documents)[index].first);
    // A new stem gets the place its entry is about to take at the end of `order`; a known one
    // keeps its place. Stems a, b, a at indexes 0, 1, 2 end up as (a, 2), (b, 1). The key is a
    // copy, so the stem can still be moved into `order` below.
    const auto [place, added] = stems->placeOf.try_emplace(stem, stems->order.size());
    if (added)
      stems->order.emplace_back(std::move(stem), index);
    else
      stems->order[place->second].second = index;
  }
  stems->documents = std::move(documents);
  return stems;
}

language::TovikImportLoader projectImportLoader(std::shared_ptr<const ProjectDocuments> documents, std::string root,
                                                std::shared_ptr<TovikContentProvider> provider) {
  return projectImportLoader(projectStems(std::move(documents)), std::move(root), std::move(provider));
}

language::TovikImportLoader projectImportLoader(std::shared_ptr<const ProjectStems> stems, std::string root,
                                                std::shared_ptr<TovikContentProvider> provider) {
  return [stems = std::move(stems), root = std::move(root), provider](const std::string& name) {
    // The import name goes through the same stem rule as the documents did, otherwise "./a.tovik"
    // would miss the document stored under "a".
    if (std::optional<std::string> text = projectDocumentByStem(*stems, tovikStem(name))) {
      return base::makeReadyFuture(std::move(text));
    }
    // Root and name are copied into the coroutine's own parameters, so the pending read does not
    // depend on the loader staying alive.
    return projectImportFromDisk(provider, root, name);
  };
}

base::Future<void> writeTovikFile(std::shared_ptr<TovikContentProvider> provider, std::string root,
                                  std::string relativePath, std::string text) {
  // The path is resolved before the provider sees it, so a refused path reaches neither the editor
  // nor the disk.
  const std::string path = base::resolveInsideRoot(root, relativePath);
  if (provider && co_await provider->writeFileContent(path, text)) co_return;
  base::writeFileAtomically(path, text);
}

}  // namespace tovik::agent_tools
