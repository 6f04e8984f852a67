/*
 * Works out how wide a markdown table's columns are and how tall its rows, by adding up the
 * advances of single letters. The measuring function hands each cell's spans to one of eight looks
 * picked by their marks, and each look keeps the widths of the letters it has shaped. The cells'
 * widths have to be summed before the line height is asked for, since that height counts the looks
 * met so far. The result holds running left edges, so a column's width is the difference of two
 * neighbours.
 */
#include "render/builders/widgets/markdown/markdown_table_measure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <optional>
#include <unordered_map>

#include "quillon/painting/paragraph.h"

namespace tovik::render {
namespace {

// The advance of each letter met in one look, shaped once.
class LetterWidths {
 public:
  explicit LetterWidths(quillon::TextStyle style) : style_(std::move(style)) {}

  // Cuts the text into UTF-8 sequences by their first byte: the bytes 61 C3 A9 give one letter of
  // one byte and one of two. A stray continuation byte counts as a letter of one byte.
  double of(std::string_view text) {
    double width = 0;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t length = 1;
      const auto lead = static_cast<unsigned char>(text[at]);
      if (lead >= 0xF0) length = 4;
      else if (lead >= 0xE0) length = 3;
      else if (lead >= 0xC0) length = 2;
      // A sequence cut short by the end of the text is taken with the bytes there are, so the
      // position never passes the end.
      length = std::min(length, text.size() - at);
      width += letter(text.substr(at, length));
      at += length;
    }
    return width;
  }

  double lineHeight() {
    quillon::Paragraph paragraph(quillon::TextSpan{"Hg", style_, {}}, quillon::ParagraphStyle{});
    paragraph.layout(quillon::kInfinity);
    return paragraph.height();
  }

 private:
  double letter(std::string_view letter) {
    // The key is a copy, as the cache outlives the text the view points into.
    const std::string key(letter);
    if (const auto found = widths_.find(key); found != widths_.end()) return found->second;
    quillon::Paragraph paragraph(quillon::TextSpan{key, style_, {}}, quillon::ParagraphStyle{});
    paragraph.layout(quillon::kInfinity);
    const double width = paragraph.maxIntrinsicWidth();
    widths_.emplace(key, width);
    return width;
  }

  quillon::TextStyle style_;
  std::unordered_map<std::string, double> widths_;
};

// The looks of a cell's runs: plain, bold, italic, bold italic, and the same in the monospace face.
class TableLooks {
 public:
  TableLooks(const quillon::TextStyle& base) {
    // The index is a set of bits, 1 for bold, 2 for italic and 4 for monospace, so look 5 is bold
    // monospace. widthOf builds its index the same way.
    for (std::size_t look = 0; look < looks_.size(); ++look) {
      quillon::TextStyle style = base;
      if (look & 1) style.fontWeight = quillon::FontWeight{700};
      if (look & 2) style.fontStyle = quillon::FontStyle::italic;
      if (look & 4) style.fontFamily = "monospace";
      looks_[look].emplace(std::move(style));
    }
  }

  double widthOf(const language::MdSpans& spans, bool header) {
    double width = 0;
    for (const language::MdSpan& span : spans) {
      const std::size_t look = ((span.bold || header) ? 1 : 0) | (span.italic ? 2 : 0) | (span.code ? 4 : 0);
      used_[look] = true;
      width += looks_[look]->of(span.text);
    }
    return width;
  }

  // The tallest line of the looks met, and of the plain and bold ones always.
  double lineHeight() {
    // Without this, a table whose cells hold no spans would get a line height of 0.
    used_[0] = used_[1] = true;
    double height = 0;
    for (std::size_t look = 0; look < looks_.size(); ++look)
      if (used_[look]) height = std::max(height, looks_[look]->lineHeight());
    return height;
  }

 private:
  std::array<std::optional<LetterWidths>, 8> looks_;
  std::array<bool, 8> used_{};
};

}  // namespace

MarkdownTableLayout measureMarkdownTable(const language::MdTable& table, const quillon::TextStyle& base) {
  TableLooks looks(base);
  const std::size_t columns = table.header.size();
  std::vector<double> widest(columns, 0.0);
  // The header fixes the number of columns: further cells of a longer row are ignored, and a
  // shorter row leaves the other columns as they are.
  for (std::size_t c = 0; c < columns; ++c) widest[c] = looks.widthOf(table.header[c], true);
  for (const std::vector<language::MdSpans>& row : table.rows)
    for (std::size_t c = 0; c < columns && c < row.size(); ++c)
      widest[c] = std::max(widest[c], looks.widthOf(row[c], false));
  MarkdownTableLayout layout;
  layout.columnLefts.reserve(columns + 1);
  double left = 0;
  for (std::size_t c = 0; c < columns; ++c) {
    // Stored before the column is added: a widest sum of 40.3 takes 41 + 2 + 16 + 1 = 60, so the
    // next column starts 60 further on.
    layout.columnLefts.push_back(left);
    // Two pixels more than the sum: shaped together, letters can take a little more than alone.
    left += std::ceil(widest[c]) + 2 + 2 * kMarkdownCellPaddingX + kMarkdownCellEdge;
  }
  layout.columnLefts.push_back(left);
  layout.rowHeight = std::ceil(looks.lineHeight()) + 2 * kMarkdownCellPaddingY + kMarkdownCellEdge;
  layout.rows = table.rows.size() + 1;
  return layout;
}

}  // namespace tovik::render
