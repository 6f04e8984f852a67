#pragma once

#include "tools/knowledge_pack/knowledge_pack.h"

namespace tovik::knowledge_pack {

// "diagnostics.md": a section per catalogued finding, with what goes wrong and how it is mended.
void addDiagnosticPages(KnowledgePages& pages);

}  // namespace tovik::knowledge_pack
