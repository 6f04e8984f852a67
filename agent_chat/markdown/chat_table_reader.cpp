#include "agent_chat/markdown/chat_table_reader.h"

#include <algorithm>
#include <string>
#include <utility>

#include "agent_chat/markdown/chat_markdown_reader.h"

namespace tovik::agent_chat {
namespace {

using Cells = std::vector<std::string_view>;

// Marks in one cell past which the reader's time on it, growing with their square, is too long:
// a row's cells of so many each cost at most this times the row's length.
constexpr std::size_t kCellMarks = 64;
// Row text given to the reader at once, and the longest row read: a row is read whole, on one frame.
constexpr std::size_t kReadBytes = 32 * 1024;
constexpr std::size_t kRowBytes = 64 * 1024;

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// The raw cells of a row: the line starts, after up to three blanks, with a pipe, and its cells
// end at pipes a backslash does not escape; blanks after the last pipe make no cell. A return
// inside it ends a line for the reader, so such a line is none.
bool rowCells(std::string_view line, Cells& cells) {
  cells.clear();
  if (line.size() > kRowBytes) return false;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.find('\r') != std::string_view::npos) return false;
  std::size_t at = 0;
  while (at < line.size() && at < 3 && line[at] == ' ') ++at;
  if (at >= line.size() || line[at] != '|') return false;
  std::size_t start = ++at;
  for (; at < line.size(); ++at) {
    if (line[at] == '\\') {
      ++at;
    } else if (line[at] == '|') {
      cells.push_back(line.substr(start, at - start));
      start = at + 1;
    }
  }
  const std::string_view rest = line.substr(std::min(start, line.size()));
  if (!isBlank(rest)) cells.push_back(rest);
  return !cells.empty();
}

bool fewMarks(std::string_view cell) {
  return std::size_t(std::count_if(cell.begin(), cell.end(), [](char c) {
           return c == '[' || c == ']' || c == '*' || c == '_' || c == '`' || c == '<' || c == '!';
         })) <= kCellMarks;
}

// A delimiter cell, blanks aside: an optional colon, dashes, an optional colon.
std::optional<language::MdAlign> delimiterAlign(std::string_view cell) {
  const std::size_t first = cell.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  cell = cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
  const bool left = cell.front() == ':', right = cell.size() > 1 && cell.back() == ':';
  const std::string_view dashes = cell.substr(left ? 1 : 0, cell.size() - (left ? 1 : 0) - (right ? 1 : 0));
  if (dashes.empty() || dashes.find_first_not_of('-') != std::string_view::npos) return std::nullopt;
  if (left && right) return language::MdAlign::center;
  return right ? language::MdAlign::end : language::MdAlign::start;
}

// The line of `text` from `at`, and where the next one starts; none when it has not ended and
// the text is not whole.
std::optional<std::pair<std::string_view, std::size_t>> lineAt(std::string_view text, std::size_t at, bool whole) {
  const std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) {
    if (!whole || at >= text.size()) return std::nullopt;
    return std::pair{text.substr(at), text.size()};
  }
  return std::pair{text.substr(at, end - at), end + 1};
}

// A table of `kCellsPerRead` columns whose rows are the given rows cut into as many cells each.
std::string readableTable(const std::vector<Cells>& rows, std::size_t columns) {
  const std::size_t width = PipeTableReading::kCellsPerRead;
  std::string text = "|";
  for (std::size_t c = 0; c < width; ++c) text += "a|";
  text += "\n|";
  for (std::size_t c = 0; c < width; ++c) text += "-|";
  text += "\n";
  for (const Cells& row : rows) {
    const std::size_t cells = std::min(row.size(), columns);
    for (std::size_t from = 0; from < cells; from += width) {
      text += '|';
      for (std::size_t c = from; c < std::min(cells, from + width); ++c) {
        text += row[c];
        // A backslash the line ended with escapes nothing here either.
        const std::size_t slashes = row[c].size() - std::min(row[c].size(), row[c].find_last_not_of('\\') + 1);
        if (slashes % 2) text += ' ';
        text += '|';
      }
      text += '\n';
    }
  }
  return text;
}

}  // namespace

std::optional<PipeTableReading> PipeTableReading::open(std::string_view text) {
  const auto header = lineAt(text, 0, false);
  if (!header) return std::nullopt;
  const auto delimiter = lineAt(text, header->second, false);
  if (!delimiter) return std::nullopt;
  Cells headerCells, delimiterCells;
  if (!rowCells(header->first, headerCells) || !rowCells(delimiter->first, delimiterCells) ||
      headerCells.size() != delimiterCells.size() || !std::all_of(headerCells.begin(), headerCells.end(), fewMarks))
    return std::nullopt;
  PipeTableReading reading;
  reading.table_.kind = render::MarkdownNode::Kind::table;
  for (const std::string_view cell : delimiterCells) {
    const std::optional<language::MdAlign> align = delimiterAlign(cell);
    if (!align) return std::nullopt;
    reading.table_.table.aligns.push_back(*align);
  }
  reading.columns_ = headerCells.size();
  if (!reading.readRows_({headerCells})) return std::nullopt;
  reading.readTo_ = delimiter->second;
  return reading;
}

bool PipeTableReading::readOn(std::string_view text, bool whole) {
  std::vector<Cells> rows;
  std::size_t bytes = 0;
  Cells cells;
  while (const auto line = lineAt(text, readTo_, whole)) {
    readTo_ = line->second;
    if (isBlank(line->first)) {
      ended_ = true;
      continue;
    }
    // Only blank lines may follow the table's last row.
    if (ended_) return false;
    if (!rowCells(line->first, cells) || !std::all_of(cells.begin(), cells.end(), fewMarks)) return false;
    rows.push_back(cells);
    bytes += line->first.size();
    if (bytes >= kReadBytes) {
      if (!readRows_(rows)) return false;
      rows.clear();
      bytes = 0;
    }
  }
  return rows.empty() || readRows_(rows);
}

bool PipeTableReading::readRows_(const std::vector<Cells>& rows) {
  render::MarkdownTree read = readChatMarkdown(readableTable(rows, columns_));
  std::size_t parts = 0;
  for (const Cells& row : rows) parts += (std::min(row.size(), columns_) + kCellsPerRead - 1) / kCellsPerRead;
  if (read.size() != 1 || read.front().kind != render::MarkdownNode::Kind::table ||
      read.front().table.rows.size() != parts)
    return false;
  std::vector<std::vector<language::MdSpans>>& cut = read.front().table.rows;
  std::size_t part = 0;
  for (const Cells& row : rows) {
    std::vector<language::MdSpans> cells;
    cells.reserve(columns_);
    const std::size_t count = std::min(row.size(), columns_);
    for (std::size_t from = 0; from < count; from += kCellsPerRead, ++part)
      for (std::size_t c = 0; c < std::min(kCellsPerRead, count - from); ++c) cells.push_back(std::move(cut[part][c]));
    cells.resize(columns_);
    if (!headerRead_) {
      table_.table.header = std::move(cells);
      headerRead_ = true;
    } else {
      table_.table.rows.push_back(std::move(cells));
    }
  }
  return true;
}

render::MarkdownRead PipeTableReading::take() {
  render::MarkdownRead read;
  read.blocks.push_back(std::move(table_));
  return read;
}

}  // namespace tovik::agent_chat
