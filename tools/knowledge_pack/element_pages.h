#pragma once

#include "tools/knowledge_pack/knowledge_pack.h"

namespace tovik::knowledge_pack {

// One page per element ("elements/<name>.md") and per value type ("value-types/<name>.md"), with
// every parameter the builders' own tables declare.
void addElementPages(const analysis::DeclaredVocabulary& vocabulary, KnowledgePages& pages);

}  // namespace tovik::knowledge_pack
