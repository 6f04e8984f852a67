#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "language/markdown/md_block.h"
#include "render/builders/widgets/markdown/markdown_formulas.h"

namespace tovik::render {

// Markdown read as nested blocks: a list item or a quote holds blocks of its own. The spans of a
// paragraph or heading carry their marks flattened; a hard line break is a "\n" in their text.
struct MarkdownNode {
  enum class Kind { paragraph, heading, quote, list, item, code, table, rule };
  Kind kind = Kind::paragraph;
  language::MdSpans spans;            // paragraph, heading
  int level = 0;                      // heading: 1..6
  std::vector<MarkdownNode> children; // quote, list (its items), item
  bool ordered = false;               // list
  std::int64_t start = 1;             // list: the first item's number as written
  bool tight = true;                  // list: items without blank lines between their blocks
  std::string code;                   // code: each line ends with a line feed
  std::string language;               // code: the first word of the fence's info string
  language::MdTable table;            // table
  bool operator==(const MarkdownNode&) const = default;
};

using MarkdownTree = std::vector<MarkdownNode>;

// Blocks already read, with the formulas their placeholders name.
struct MarkdownRead {
  MarkdownTree blocks;
  std::vector<MarkdownFormula> formulas;
};

}  // namespace tovik::render
