#pragma once

#include <string_view>
#include <vector>

#include "language/markdown/md_block.h"

namespace tovik::language {

// The blocks of a markdown text in source order. Never fails; blank text gives no blocks.
std::vector<MdBlock> parseMarkdown(std::string_view text);

// The spans of one piece of inline text; empty text gives no spans.
MdSpans parseMarkdownSpans(std::string_view text);

}  // namespace tovik::language
