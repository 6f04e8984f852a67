/*
 * Renders a finished lens payload as Markdown for an agent. The parts come in a fixed order:
 * title, one line of scalar facts, the table of nodes, a section per list, then the whole payload
 * as JSON. The table leaves out some details for reading, so the JSON block is where exact spans
 * survive.
 */
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/tools/lens_tool.h"
#include "base/json/json.h"

namespace tovik::agent_tools {
namespace {

// Strings come out without JSON quotes; anything else is written as compact JSON, so the number 12
// gives 12 and null gives null.
std::string lensText(const base::Json& value) {
  return value.is_string() ? value.get<std::string>() : base::writeCompactJson(value);
}

// These keys have columns of their own in lensNodeTable; a key that gets a column there belongs
// here too, or it shows up twice.
bool isLensRowKey(const std::string& key) {
  return key == "file" || key == "line" || key == "column" || key == "kind" || key == "name" || key == "text";
}

std::string lensDetail(const base::Json& row) {
  std::vector<std::string> pieces;
  for (const auto& [key, value] : row.items()) {
    if (isLensRowKey(key) || value.is_null()) continue;
    // An array goes in without its own key. Items with key and value fields shrink to pairs, so a
    // param with key fontSize and value 14 becomes fontSize=14 and its line and columns are
    // dropped.
    if (value.is_array()) {
      std::string joined;
      for (std::size_t i = 0; i < value.size(); ++i) {
        const base::Json& item = value[i];
        std::string piece;
        if (item.is_object()) {
          piece = (item.contains("key") ? lensText(item["key"]) : lensText(item)) + "=" +
                  mdCodeSpan(item.contains("value") ? lensText(item["value"]) : "");
        } else {
          piece = lensText(item);
        }
        joined += (i ? " · " : "") + piece;
      }
      pieces.push_back(joined);
    } else {
      pieces.push_back(key + "=`" + lensText(value) + "`");
    }
  }
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) out += (i ? " · " : "") + pieces[i];
  return out;
}

std::string lensNodeTable(const base::Json& nodes) {
  const std::vector<std::string> headers{"Where", "Kind", "Name", "Source", "Detail"};
  std::vector<std::vector<std::string>> cells;
  for (const base::Json& row : nodes) {
    const std::optional<std::string> file = row.contains("file") ? std::optional(lensText(row["file"])) : std::nullopt;
    cells.push_back({mdCodeSpan(mdLoc(file, row.value("line", 0LL), row.value("column", 0LL))),
                     row.contains("kind") ? lensText(row["kind"]) : "",
                     row.contains("name") ? mdCodeSpan(lensText(row["name"])) : "",
                     row.contains("text") ? mdCodeSpan(lensText(row["text"])) : "", lensDetail(row)});
  }
  // A column that is empty in every row is dropped. Headers and cells are cut by the same indexes,
  // so each row must have one cell per header, in the same order.
  std::vector<std::size_t> kept;
  for (std::size_t column = 0; column < headers.size(); ++column)
    for (const auto& row : cells)
      if (!row[column].empty()) {
        kept.push_back(column);
        break;
      }
  std::vector<std::string> keptHeaders;
  for (std::size_t column : kept) keptHeaders.push_back(headers[column]);
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : cells) {
    std::vector<std::string> keptCells;
    for (std::size_t column : kept) keptCells.push_back(row[column]);
    rows.push_back(std::move(keptCells));
  }
  return mdTable(keptHeaders, rows);
}

// An empty list still gets its heading and the word none, so that a finding without results stays
// visible.
std::string lensListSection(const std::string& key, const base::Json& list) {
  if (list.empty()) return mdSections({mdH(key, 3), "_none_"});
  std::vector<std::string> lines;
  for (const base::Json& item : list) {
    if (!item.is_object()) {
      lines.push_back("`" + lensText(item) + "`");
      continue;
    }
    std::string line;
    bool first = true;
    for (const auto& [entry, value] : item.items()) {
      line += (first ? "" : " — ") + entry + " " + mdCodeSpan(lensText(value));
      first = false;
    }
    lines.push_back(line);
  }
  return mdSections({mdH(key, 3), mdBullets(lines)});
}

}  // namespace

// Reads lens, count and nodes without a check, so the payload must hold all three.
std::string renderLensPayload(const base::Json& payload) {
  std::vector<std::string> parts{mdH("`tovik_lens` — " + lensText(payload["lens"]) + " · " +
                                     lensText(payload["count"]) + " node(s)")};
  std::string facts;
  // A null fact is kept and printed as none, for example schema: none when the project has no
  // records schema.
  for (const auto& [key, value] : payload.items()) {
    if (key == "lens" || key == "nodes" || key == "count" || value.is_array()) continue;
    facts += (facts.empty() ? "" : " · ") + key + (value.is_null() ? ": none" : ": `" + lensText(value) + "`");
  }
  parts.push_back(facts);
  parts.push_back(payload["nodes"].empty() ? "_Nothing matched this lens._" : lensNodeTable(payload["nodes"]));
  for (const auto& [key, value] : payload.items())
    if (key != "nodes" && value.is_array()) parts.push_back(lensListSection(key, value));
  parts.push_back(mdCode(base::writeCompactJson(payload), "json"));
  return mdSections(parts);
}

}  // namespace tovik::agent_tools
