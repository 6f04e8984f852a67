/*
 * Maps a completion kind to a glyph and colour through a fixed table, and draws that glyph centred
 * in a square of `kSize`.
 */
#include "editor/widgets/code_editor/affordances/completion_kind_icon.h"

#include <array>
#include <cstddef>

#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

// Without the studio's line-icon font each kind gets a distinct geometric glyph; the colours
// are the studio's.
const std::array<CompletionKindGlyph, 7>& completionKindGlyphTable() {
  // The enum value is the index, so a kind inserted or moved in the enum needs the same change
  // here, along with the array size.
  static const std::array<CompletionKindGlyph, 7> table{{
      {"\u25C6", 0xFF569CD6},  // elementName
      {"\u25CF", 0xFF9CDCFE},  // paramName
      {"\u25A0", 0xFFCE9178},  // paramValue
      {"\u25CE", 0xFFC586C0},  // macroName
      {"\u25B2", 0xFF4EC9B0},  // variableName
      {"\u0192", 0xFFDCDCAA},  // functionName
      {"\u21B3", 0xFF858585},  // importPath
  }};
  return table;
}

}  // namespace

CompletionKindGlyph completionKindGlyph(analysis::CompletionKind kind) {
  const auto& table = completionKindGlyphTable();
  const auto position = static_cast<std::size_t>(kind);
  // A value beyond the table gets the first entry instead of reading out of bounds: with seven
  // entries, position 7 yields the element glyph.
  return position < table.size() ? table[position] : table.front();
}

quillon::ViewRef KindIcon::build(quillon::BuildContext&) const {
  const CompletionKindGlyph mark = completionKindGlyph(kind);
  quillon::TextStyle style;
  // The font size equals the side of the box, and the line height of 1.0 adds no extra leading
  // that would push the glyph out of it.
  style.fontSize = kSize;
  style.height = 1.0;
  style.color = quillon::Color(mark.color);
  auto text = std::make_shared<quillon::Text>(mark.glyph, style);
  text->maxLines = 1;
  text->softWrap = false;
  return quillon::makeView<quillon::SizedBox>(kSize, kSize, quillon::makeView<quillon::Center>(text));
}

}  // namespace tovik::editor
