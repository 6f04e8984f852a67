#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tovik::agents {
class DocCorpus;
class InMemoryDocCorpus;
}  // namespace tovik::agents

namespace tovik::editor {

// The recipe library packed into the studio.
struct KnowledgeLibraryBundled {
  bool operator==(const KnowledgeLibraryBundled&) const = default;
};
// A folder of markdown recipes named by the environment, in place of the packed library.
struct KnowledgeLibraryDirectory {
  std::string path;
  bool operator==(const KnowledgeLibraryDirectory&) const = default;
};
using KnowledgeLibrarySource = std::variant<KnowledgeLibraryBundled, KnowledgeLibraryDirectory>;

// TOVIK_EDITOR_KNOWLEDGE_DIR, when set and not empty, names the folder; else the packed library.
KnowledgeLibrarySource knowledgeLibrarySource(const std::map<std::string, std::string>& environment);

// A packed library (a JSON object from document path to text); none when the text is blank or
// is not such an object.
std::shared_ptr<agents::InMemoryDocCorpus> bundledLibrary(const std::string& packed);

// The store's version worth taking over the current one, or none.
std::optional<int> shouldTakeFromStore(std::optional<int> current, const std::vector<int>& offered);

// The library a source stands for: every markdown file below the folder, or the packed library
// held in memory (none until one is loaded).
std::shared_ptr<const agents::DocCorpus> recipeLibrary(const KnowledgeLibrarySource& source,
                                                       std::shared_ptr<const agents::DocCorpus> packed);

}  // namespace tovik::editor
