/*
 * Holds a document corpus in memory, filled from a packed JSON object, and defines the path order
 * that listings share. Paths are sorted when they are listed, not when they are stored.
 */
#include "agents/knowledge/doc_corpus.h"

#include <algorithm>

#include "agents/interface/json_text_form.h"
#include "base/json/json.h"
#include "base/text/utf8.h"

namespace tovik::agents {

void sortDocumentPaths(std::vector<std::string>& paths) {
  // This order differs from byte order above U+FFFF: U+1F600 starts with the unit D83D and so
  // sorts before U+FF5E, though its UTF-8 bytes are greater.
  std::sort(paths.begin(), paths.end(),
            [](const std::string& a, const std::string& b) { return base::toUtf16(a) < base::toUtf16(b); });
  // std::unique removes only neighbours, so the sort has to come first.
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
}

std::shared_ptr<InMemoryDocCorpus> InMemoryDocCorpus::fromPacked(const std::string& text) {
  const base::Json root = base::parseJson(text);
  if (!root.is_object()) throw PackedCorpusError("packed corpus: root is not an object");
  std::map<std::string, std::string> documents;
  for (const auto& [path, value] : root.items()) {
    // A value that is not a string is stored as its JSON text rather than refused.
    documents[path] = value.is_string() ? value.get<std::string>() : jsonTextForm(value);
  }
  return std::make_shared<InMemoryDocCorpus>(std::move(documents));
}

std::vector<std::string> InMemoryDocCorpus::documents() const {
  std::vector<std::string> paths;
  for (const auto& entry : documents_) paths.push_back(entry.first);
  sortDocumentPaths(paths);
  return paths;
}

std::optional<std::string> InMemoryDocCorpus::read(const std::string& path) const {
  const auto found = documents_.find(path);
  if (found == documents_.end()) return std::nullopt;
  return found->second;
}

}  // namespace tovik::agents
