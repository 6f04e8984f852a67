/*
 * Builds Markdown strings by plain concatenation and wraps finished text in a tool result. Pieces
 * made by the small writers are meant to be joined by mdSections and handed to mdResult, which
 * adds the JSON shell; mdErrorResult goes straight from a message to a flagged result. No state is
 * kept between calls.
 */
#include "agent_tools/mcp/markdown.h"

#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

// Also true for an empty string, since the search then finds nothing.
bool isBlankSection(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// Keeps a cell inside its column and row: a bare pipe would start another column and a newline
// would end the row. For example, "a|b", newline, "c" becomes "a\|b c".
std::string tableCell(std::string_view cell) {
  std::string out;
  for (char c : cell) {
    if (c == '|') {
      out += "\\|";
    } else if (c == '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string tableLine(const std::vector<std::string>& cells) {
  std::string line = "| ";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i) line += " | ";
    line += tableCell(cells[i]);
  }
  return line + " |";
}

}  // namespace

base::Json mdResult(std::string text, bool isError) {
  base::Json item = base::Json::object();
  item["type"] = "text";
  item["text"] = std::move(text);
  base::Json result = base::Json::object();
  result["content"] = base::Json::array({item});
  result["isError"] = isError;
  return result;
}

std::string mdError(std::string_view message) { return "**Error:** " + std::string(message); }

base::Json mdErrorResult(std::string_view message) { return mdResult(mdError(message), true); }

std::string mdH(std::string_view text, int level) { return std::string(level, '#') + " " + std::string(text); }

std::string mdCodeSpan(std::string_view text) { return "`" + std::string(text) + "`"; }

std::string mdCode(std::string_view text, std::string_view lang) {
  return "```" + std::string(lang) + "\n" + std::string(text) + "\n```";
}

std::string mdLoc(const std::optional<std::string>& file, long long line, long long column) {
  std::string place = std::to_string(line) + ":" + std::to_string(column);
  return file ? *file + ":" + place : place;
}

std::string mdUsage(std::string_view toolName, const std::vector<std::string>& examples) {
  std::string out = "**Usage:** " + mdCodeSpan(toolName) + " — ";
  for (std::size_t i = 0; i < examples.size(); ++i) {
    if (i) out += " | ";
    out += mdCodeSpan(examples[i]);
  }
  return out;
}

std::string mdSections(const std::vector<std::string>& sections) {
  std::string out;
  for (const std::string& section : sections) {
    if (isBlankSection(section)) continue;
    // Tests the output, not the index, so skipped leading sections leave no empty lines: "", "A",
    // " ", "B" gives "A", one empty line, "B".
    if (!out.empty()) out += "\n\n";
    out += section;
  }
  return out;
}

std::string mdBullets(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += "\n";
    out += "- " + items[i];
  }
  return out;
}

std::string mdTable(const std::vector<std::string>& headers, const std::vector<std::vector<std::string>>& rows) {
  // A table without rows yields an empty string, headers included, which mdSections then drops.
  if (rows.empty()) return "";
  std::string out = tableLine(headers) + "\n" + tableLine(std::vector<std::string>(headers.size(), "---"));
  for (const std::vector<std::string>& row : rows) out += "\n" + tableLine(row);
  return out;
}

}  // namespace tovik::agent_tools
