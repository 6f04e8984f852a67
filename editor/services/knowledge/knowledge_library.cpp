/*
 * Decides where the recipe library comes from and turns that choice into a corpus. An unusable
 * pack becomes null rather than an exception, so callers test the pointer.
 */
#include "editor/services/knowledge/knowledge_library.h"

#include <algorithm>

#include "agents/knowledge/doc_corpus.h"
#include "agents/knowledge/file_doc_corpus.h"
#include "base/text/whitespace.h"

namespace tovik::editor {

KnowledgeLibrarySource knowledgeLibrarySource(const std::map<std::string, std::string>& environment) {
  const auto folder = environment.find("TOVIK_EDITOR_KNOWLEDGE_DIR");
  if (folder != environment.end() && !folder->second.empty())
    return KnowledgeLibraryDirectory{folder->second};
  return KnowledgeLibraryBundled{};
}

std::shared_ptr<agents::InMemoryDocCorpus> bundledLibrary(const std::string& packed) {
  if (base::trim(packed).empty()) return nullptr;
  try {
    return agents::InMemoryDocCorpus::fromPacked(packed);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// With current 7, offered 5, 9 and 8 gives 9, while offered 7 gives none, since an equal version
// is not taken. Without a current version the highest offered one is taken.
std::optional<int> shouldTakeFromStore(std::optional<int> current, const std::vector<int>& offered) {
  if (offered.empty()) return std::nullopt;
  const int highest = *std::max_element(offered.begin(), offered.end());
  if (current && *current >= highest) return std::nullopt;
  return highest;
}

std::shared_ptr<const agents::DocCorpus> recipeLibrary(const KnowledgeLibrarySource& source,
                                                       std::shared_ptr<const agents::DocCorpus> packed) {
  // A folder source wins even when a packed library is loaded; "." makes the folder itself the
  // place to search.
  if (const auto* folder = std::get_if<KnowledgeLibraryDirectory>(&source))
    return std::make_shared<agents::FileDocCorpus>(folder->path, std::vector<std::string>{"."});
  return packed;
}

}  // namespace tovik::editor
