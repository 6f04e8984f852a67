/*
 * Gathers a sweep's documents in three hops: a worker lists the content files, the loop asks the
 * provider for its text of each, and a second worker fills the gaps. The file list and the held
 * texts stay parallel by index throughout. For each file the editor's text comes first, then the
 * kept text of the earlier sweep, then the disk.
 */
#include "editor/services/sweep_documents_off_loop.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "agent_tools/mcp/tovik_content_provider.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/loop/run_on_worker.h"

namespace tovik::editor {
namespace {

using agent_tools::ProjectDocuments;

// What readTovikFile reads when the editor holds no text of the file.
std::optional<std::string> documentOnDisk(const std::string& path) {
  try {
    return base::readTextFile(path);
  } catch (const base::FileError&) {
    return std::nullopt;
  }
}

ProjectDocuments readDocuments(const std::vector<std::string>& files, std::vector<std::optional<std::string>> held,
                               const std::string& root, const SweptTexts& kept) {
  const std::string base = base::normalizePath(root);
  // Keys and values refer to strings inside `kept.previous` and copy nothing, so that list must
  // outlive the map; the worker's closure holds it through `kept`.
  std::unordered_map<std::string_view, const std::string*> keptByKey;
  if (kept.previous) {
    keptByKey.reserve(kept.previous->size());
    for (const auto& [key, text] : *kept.previous)
      if (!kept.reread.count(key)) keptByKey.emplace(key, &text);
  }
  ProjectDocuments documents;
  documents.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string key = base::relativePathInside(base, base::normalizePath(files[i]));
    std::optional<std::string> text = std::move(held[i]);
    // Only a missing text falls through to the kept texts and the disk; an empty text held by the
    // editor counts as the file's content.
    if (!text) {
      const auto keptText = keptByKey.find(key);
      text = keptText != keptByKey.end() ? std::optional<std::string>(*keptText->second) : documentOnDisk(files[i]);
    }
    // A file that vanished or became unreadable after the listing is left out, so the result can
    // be shorter than `files`, and its indexes need not match.
    if (!text) continue;
    documents.emplace_back(std::move(key), std::move(*text));
  }
  return documents;
}

}  // namespace

base::Future<ProjectDocuments> loadSweptDocuments(std::shared_ptr<agent_tools::TovikContentProvider> provider,
                                                  std::function<std::vector<std::string>()> listTreeAway,
                                                  std::string root, SweptTexts kept) {
  std::optional<std::vector<std::string>> tree;
  if (provider && !listTreeAway) tree = provider->projectFiles();
  // With no provider the walk is dropped as well, so `tree` stays nullopt and
  // projectContentFilesIn has only the root to go by.
  if (!provider) listTreeAway = nullptr;
  base::Future<std::vector<std::string>> listing =
      base::runOnWorker([tree = std::move(tree), listTreeAway = std::move(listTreeAway), root]() mutable {
        if (listTreeAway) tree = listTreeAway();
        return agent_tools::projectContentFilesIn(tree, root);
      });
  std::vector<std::string> files = co_await listing;
  // The editor's texts win over the disk; only the loop may read them.
  std::vector<std::optional<std::string>> held(files.size());
  if (provider) {
    for (std::size_t i = 0; i < files.size(); ++i) held[i] = provider->getFileContent(files[i]);
  }
  base::Future<ProjectDocuments> reading =
      base::runOnWorker([files = std::move(files), held = std::move(held), root = std::move(root),
                         kept = std::move(kept)]() mutable { return readDocuments(files, std::move(held), root, kept); });
  co_return co_await reading;
}

}  // namespace tovik::editor
