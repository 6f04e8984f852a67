#pragma once

#include <cstddef>
#include <vector>

#include "language/markdown/md_block.h"
#include "quillon/painting/text_style.h"

namespace tovik::render {

// A cell's padding on each side and the width of the edges it draws (right and bottom).
inline constexpr double kMarkdownCellPaddingX = 8;
inline constexpr double kMarkdownCellPaddingY = 5;
inline constexpr double kMarkdownCellEdge = 1;

// Where a table's columns and rows lie, its cells' widths summed letter by letter from one
// shaping of each letter in each look, so that a large table is placed without shaping its cells.
struct MarkdownTableLayout {
  // The left edge of each column and, last, the right edge of the table.
  std::vector<double> columnLefts;
  double rowHeight = 0;
  // The header included.
  std::size_t rows = 0;
  std::size_t columns() const { return columnLefts.empty() ? 0 : columnLefts.size() - 1; }
  double width() const { return columnLefts.empty() ? 0 : columnLefts.back(); }
};

// The header in `base` made bold, the body in `base`, inline code in the monospace face.
MarkdownTableLayout measureMarkdownTable(const language::MdTable& table, const quillon::TextStyle& base);

}  // namespace tovik::render
