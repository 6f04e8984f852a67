/*
 * Gathers the guides and the generated pages into one map, packs it as JSON and writes it to disk
 * with a version file. Reading guides, assembling pages and writing are separate steps, and the
 * caller passes the map from one to the next.
 */
#include "tools/knowledge_pack/knowledge_pack.h"

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "tools/knowledge_pack/diagnostic_pages.h"
#include "tools/knowledge_pack/element_pages.h"
#include "tools/knowledge_pack/expression_pages.h"

namespace tovik::knowledge_pack {
namespace {

// Existence is tested first, so only an existing file is read. Equal content returns early and
// leaves the file untouched.
void writeIfChanged(const std::string& path, const std::string& text) {
  if (base::isFile(path) && base::readFile(path) == text) return;
  base::writeFileAtomically(path, text);
}

}  // namespace

KnowledgePages knowledgePages(const analysis::DeclaredVocabulary& vocabulary, KnowledgePages guides) {
  // Generated pages are added after the guides, so they win if a path occurs in both.
  KnowledgePages pages = std::move(guides);
  addElementPages(vocabulary, pages);
  addExpressionPages(pages);
  addDiagnosticPages(pages);
  return pages;
}

KnowledgePages readGuides(const std::string& folder) {
  KnowledgePages guides;
  for (const base::DirectoryEntry& entry : base::listDirectory(folder))
    if (entry.type == base::FileType::file && entry.path.ends_with(".md"))
      guides["guide/" + entry.path] = base::readTextFile(base::joinPath(folder, entry.path));
  return guides;
}

std::string packedKnowledge(const KnowledgePages& pages) {
  base::Json packed = base::Json::object();
  for (const auto& [path, text] : pages) packed[path] = text;
  return base::writeCompactJson(packed);
}

void writeKnowledgePack(const KnowledgePages& pages, const std::string& version, const std::string& folder) {
  // The folder has to exist before either file is written into it.
  base::makeDirectories(folder);
  writeIfChanged(base::joinPath(folder, "knowledge.json"), packedKnowledge(pages));
  writeIfChanged(base::joinPath(folder, "version"), version);
}

}  // namespace tovik::knowledge_pack
