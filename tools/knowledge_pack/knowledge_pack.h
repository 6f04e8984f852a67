#pragma once

// The documentation library installed with the studio: Markdown pages addressed by "/"-separated
// paths, packed as one JSON object from path to text, with the library's version beside it.

#include <map>
#include <string>

namespace tovik::analysis {
struct DeclaredVocabulary;
}

namespace tovik::knowledge_pack {

using KnowledgePages = std::map<std::string, std::string>;

// Every page: the guides as they are, then the pages made from the vocabulary, the expression
// functions, the ambient namespaces and the diagnostics catalogue.
[[nodiscard]] KnowledgePages knowledgePages(const analysis::DeclaredVocabulary& vocabulary,
                                            KnowledgePages guides);

// The Markdown files directly in `folder`, each under "guide/" and its file name.
[[nodiscard]] KnowledgePages readGuides(const std::string& folder);

// The packed form the studio reads: compact JSON, non-ASCII written as is.
[[nodiscard]] std::string packedKnowledge(const KnowledgePages& pages);

// Writes "knowledge.json" and "version" into `folder`, each only when its text changed.
void writeKnowledgePack(const KnowledgePages& pages, const std::string& version, const std::string& folder);

}  // namespace tovik::knowledge_pack
