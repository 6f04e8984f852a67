/*
 * Turns theme catalogues, held per mode, into the flat list of row maps that a table shows, and
 * picks the mode to show. The token paths of all modes are merged into one sorted set, so a token
 * that a single mode defines still gets its row. Each path becomes a finished row first, then the
 * query filters it, and survivors go straight to the list or into their group. Token rows and
 * group rows carry the same fixed keys; token rows add a column per mode.
 */
#include "editor/services/design_system/design_system_rows.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace tovik::editor {
namespace {

using language::TovikList;
using language::TovikMap;
using language::TovikValue;

// Works byte by byte. The cast matters because std::tolower is undefined for a negative char,
// which bytes above 127 can be.
std::string designLowered(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string designTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// "#" and exactly 6 or 8 hexadecimal digits.
bool isHexColour(const std::string& value) {
  if (value.size() != 7 && value.size() != 9) return false;
  if (value[0] != '#') return false;
  return std::all_of(value.begin() + 1, value.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The whole trimmed text must be a number: "1.5" gives 1.5, while "12px" and blank text give none.
std::optional<double> parsedNumber(const std::string& value) {
  const std::string text = designTrimmed(value);
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return number;
}

// The loop binds by reference, so a token pointer never refers to a copied catalogue. Null when no
// catalogue has that mode, so callers test the result before use.
const analysis::ThemeToken* tokenIn(const ThemeCatalogsByMode& catalogs, const std::string& mode,
                                    const std::string& path) {
  for (const auto& [name, catalog] : catalogs)
    if (name == mode) return catalog.token(path);
  return nullptr;
}

// Splits at the first dot: "colors.text.muted" has the group "colors" and the name "text.muted". A
// token absent from the shown mode keeps its row, with empty value and source.
TovikValue designTokenRow(const ThemeCatalogsByMode& catalogs, const std::string& mode,
                          const std::vector<std::string>& modes, const std::string& path) {
  const auto dot = path.find('.');
  const analysis::ThemeToken* token = tokenIn(catalogs, mode, path);
  const std::string value = token ? token->value : "";
  const std::string source = token ? token->origin : "";
  const std::optional<double> number = parsedNumber(value);
  const auto point = value.find('.');
  // Counts the characters after the point, at most 3: "0.125" gives 5 - 1 - 1 = 3, "1.5" gives 1,
  // and "16" or a non-number gives 0.
  const std::int64_t decimals = !number || point == std::string::npos
                                    ? 0
                                    : std::min<std::int64_t>(3, std::int64_t(value.size() - point - 1));
  auto row = std::make_shared<TovikMap>();
  row->set("name", dot == std::string::npos ? path : path.substr(dot + 1));
  row->set("path", path);
  row->set("group", dot == std::string::npos ? "" : path.substr(0, dot));
  row->set("depth", std::int64_t(dot == std::string::npos ? 0 : 1));
  row->set("isGroup", false);
  row->set("collapsed", false);
  row->set("toggleAction", "");
  row->set("value", value);
  row->set("swatch", isHexColour(value) ? value : "");
  row->set("isColor", isHexColour(value));
  row->set("number", number ? TovikValue(*number) : TovikValue());
  row->set("decimals", decimals);
  row->set("source", source);
  row->set("isSet", source == "project");
  row->set("setAction", "design:set:" + mode + ":" + path + ":");
  // Empty unless the value comes from the project itself, matching `isSet`.
  row->set("unsetAction", source == "project" ? "design:unset:" + mode + ":" + path : "");
  for (const std::string& other : modes) {
    // A mode named like a fixed key, such as "value", must not overwrite that key, so its column
    // is left out.
    if (row->contains(other)) continue;
    const analysis::ThemeToken* there = tokenIn(catalogs, other, path);
    row->set(other, there ? there->value : "");
  }
  return TovikValue(row);
}

// Must set the same fixed keys as designTokenRow, with neutral values, so a reader of the table
// can treat both kinds of row alike.
TovikValue designGroupRow(const std::string& group, bool collapsed) {
  auto row = std::make_shared<TovikMap>();
  row->set("name", group);
  row->set("path", group);
  row->set("group", group);
  row->set("depth", std::int64_t{0});
  row->set("isGroup", true);
  row->set("collapsed", collapsed);
  row->set("toggleAction", "design:toggle:" + group);
  for (const char* empty : {"value", "swatch", "source", "setAction", "unsetAction"}) row->set(empty, "");
  row->set("isColor", false);
  row->set("isSet", false);
  row->set("number", TovikValue());
  row->set("decimals", std::int64_t{0});
  return TovikValue(row);
}

}  // namespace

language::TovikListPtr designSystemRows(const ThemeCatalogsByMode& catalogs, const std::string& shownMode,
                                        const std::vector<std::string>& modes, const std::string& query,
                                        const std::set<std::string>& collapsed) {
  std::set<std::string> paths;
  for (const auto& [mode, catalog] : catalogs)
    for (const auto& [path, token] : catalog.tokens.entries()) paths.insert(path);
  const std::string wanted = designLowered(designTrimmed(query));
  auto rows = std::make_shared<TovikList>();
  std::map<std::string, std::vector<TovikValue>> groups;
  for (const std::string& path : paths) {
    TovikValue row = designTokenRow(catalogs, shownMode, modes, path);
    // Matches the whole path or the value in the shown mode, so a group's name finds its tokens
    // too; values of other modes are not searched.
    if (!wanted.empty()) {
      const std::string value = row.asMap()->get("value").asText();
      if (designLowered(path).find(wanted) == std::string::npos &&
          designLowered(value).find(wanted) == std::string::npos)
        continue;
    }
    const auto dot = path.find('.');
    if (dot == std::string::npos)
      rows->items.push_back(std::move(row));
    else
      groups[path.substr(0, dot)].push_back(std::move(row));
  }
  // Groups come out in name order and their members in path order. A group exists here once a
  // member has passed the filter, so a query leaves no empty group rows.
  for (auto& [group, members] : groups) {
    const bool closed = wanted.empty() && collapsed.count(group) > 0;
    rows->items.push_back(designGroupRow(group, closed));
    if (closed) continue;
    for (TovikValue& member : members) rows->items.push_back(std::move(member));
  }
  return rows;
}

// With "light" and "dark" available, a request for "sepia" falls back to "dark" if that is the
// default, and to "light" if the default is missing as well.
std::string designSystemShownMode(const std::vector<std::string>& available, const std::string& requested,
                                  const std::string& fallback) {
  const auto has = [&](const std::string& mode) {
    return std::find(available.begin(), available.end(), mode) != available.end();
  };
  if (!requested.empty() && has(requested)) return requested;
  if (has(fallback)) return fallback;
  return available.empty() ? "" : available.front();
}

}  // namespace tovik::editor
