#include "agent_chat/blocks/code_lines.h"

#include <algorithm>
#include <cmath>

#include "quillon/painting/paragraph.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/sideways_scroll_view.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::agent_chat {
namespace {

bool wideLetter(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || c >= 0x20000;
}

std::size_t columnsOf(std::string_view line) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < line.size();) {
    const unsigned char lead = static_cast<unsigned char>(line[at]);
    if (lead == '\t') {
      columns = (columns / 8 + 1) * 8;
      ++at;
      continue;
    }
    if (lead < 0x80) {
      ++columns;
      ++at;
      continue;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t c = lead & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
    for (std::size_t i = 1; i < length && at + i < line.size(); ++i)
      c = (c << 6) | (static_cast<unsigned char>(line[at + i]) & 0x3F);
    columns += wideLetter(c) ? 2 : 1;
    at += length;
  }
  return columns;
}

// One column of the monospace face, measured over many so rounding does not add up.
double columnWidth(const quillon::TextStyle& style) {
  quillon::TextSpan sample;
  sample.text = std::string(64, '0');
  sample.style = style;
  quillon::Paragraph paragraph(sample, quillon::ParagraphStyle{});
  paragraph.layout(quillon::kInfinity);
  return paragraph.maxIntrinsicWidth() / 64.0;
}

}  // namespace

std::string_view CodeLines::line(std::size_t index) const {
  const auto [start, end] = lines[index];
  return std::string_view(*code).substr(start, end - start);
}

CodeLines splitCodeLines(std::string code) {
  CodeLines out;
  out.code = std::make_shared<const std::string>(std::move(code));
  const std::string& text = *out.code;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    out.lines.emplace_back(start, end);
    out.widestColumns = std::max(out.widestColumns, columnsOf(std::string_view(text).substr(start, end - start)));
    if (end >= text.size()) break;
    start = end + 1;
  }
  return out;
}

quillon::ViewRef codeLinesView(CodeLines lines, const quillon::TextStyle& style) {
  const double lineHeight = style.fontSize.value_or(12) * style.height.value_or(1.5);
  // A little more than the columns, for a face whose wide letters are wider than two.
  const double width = std::ceil(columnWidth(style) * double(lines.widestColumns + 2));
  const auto shared = std::make_shared<const CodeLines>(std::move(lines));
  auto list = quillon::ListView::builder(
      [shared, style](quillon::BuildContext&, int index) -> quillon::ViewRef {
        auto line = std::make_shared<quillon::Text>(std::string(shared->line(std::size_t(index))), style);
        line->softWrap = false;
        return line;
      },
      int(shared->lines.size()));
  list->itemExtent = lineHeight;
  const double height = lineHeight * double(std::min(shared->lines.size(), kCodeBoxLines));
  return std::make_shared<quillon::SidewaysScrollView>(
      quillon::makeView<quillon::SizedBox>(width, height, list));
}

}  // namespace tovik::agent_chat
