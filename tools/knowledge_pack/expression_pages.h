#pragma once

#include "tools/knowledge_pack/knowledge_pack.h"

namespace tovik::knowledge_pack {

// "expressions/functions.md", a section per built-in function, and one page per ambient
// namespace ("namespaces/<name>.md": records, storage, navigator, theme, strings, input, file).
void addExpressionPages(KnowledgePages& pages);

}  // namespace tovik::knowledge_pack
