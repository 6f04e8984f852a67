#include "analysis/actions/autofix_line_table.h"

#include "language/values/tovik_text_reading.h"

namespace tovik::analysis {

AutofixLineTable::AutofixLineTable(std::string_view text) : text_(text), starts_{0} {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') starts_.push_back(i + 1);
  }
}

std::size_t AutofixLineTable::endOf(std::size_t line) const {
  return line + 1 < starts_.size() ? starts_[line + 1] - 1 : text_.size();
}

std::string_view AutofixLineTable::textOf(std::size_t line) const {
  if (line >= starts_.size()) return {};
  return text_.substr(starts_[line], endOf(line) - starts_[line]);
}

std::size_t AutofixLineTable::indentOf(std::size_t line) const {
  const std::string_view content = textOf(line);
  std::size_t spaces = 0;
  while (spaces < content.size() && content[spaces] == ' ') ++spaces;
  return spaces;
}

bool AutofixLineTable::isBlank(std::size_t line) const { return language::tovikTrim(textOf(line)).empty(); }

std::vector<std::size_t> AutofixLineTable::subtreeLineIndices(std::size_t line) const {
  std::vector<std::size_t> lines{line};
  if (line >= starts_.size()) return lines;
  const std::size_t indent = indentOf(line);
  for (std::size_t next = line + 1; next < starts_.size(); ++next) {
    if (isBlank(next)) continue;
    if (indentOf(next) <= indent) break;
    lines.push_back(next);
  }
  return lines;
}

}  // namespace tovik::analysis
