/*
 * Turns the JSON result of a locate search into a Markdown report. renderLocateResult walks the
 * result from top to bottom, collecting parts for the title, notes, match table, string and theme
 * sections, near misses and searched sources, and joins them at the end. The helpers above it each
 * render one piece and read fields through locateText, so an absent field becomes an empty text.
 * Optional members are tested before they are read, because the result leaves them out when they
 * have nothing to say.
 */
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/source_scanning.h"
#include "agent_tools/tools/locate_tool.h"
#include "base/json/json.h"

namespace tovik::agent_tools {
namespace {

// Absent and null both give an empty text. A number is written as JSON, so a line stored as 12
// reads "12" and can be joined straight into a place.
std::string locateText(const base::Json& map, const char* key) {
  const auto found = map.find(key);
  if (found == map.end() || found->is_null()) return "";
  return found->is_string() ? found->get<std::string>() : base::writeCompactJson(*found);
}

std::string locateFileAndLine(const base::Json& entry) {
  std::string place = locateText(entry, "file") + ":";
  // The line is optional because a theme layer entry carries one only when the line of its token
  // is known.
  if (entry.contains("line")) place += locateText(entry, "line");
  return mdCodeSpan(place);
}

// Joins the places that read a key or token, as in "read at a:3, b:7" with each place in a code
// span. The caller supplies the whole sentence for an empty list, since the wording differs
// between keys and tokens.
std::string locateUsesLine(const base::Json& uses, const std::string& none) {
  if (!uses.is_array() || uses.empty()) return none;
  std::string line = "read at ";
  for (std::size_t i = 0; i < uses.size(); ++i) line += (i ? ", " : "") + locateFileAndLine(uses[i]);
  return line;
}

bool locateListHolds(const base::Json& list, const std::string& value) {
  if (!list.is_array()) return false;
  for (const base::Json& each : list)
    if (each.is_string() && each.get<std::string>() == value) return true;
  return false;
}

// One bullet for each locale's wording, then the catalog lines that declare the key, then its
// readers. Locales where the query itself was found are marked, so the others show as translations
// to keep in step.
std::string locateStringSection(const base::Json& section) {
  std::vector<std::string> bullets;
  for (const auto& [locale, value] : section["values"].items()) {
    std::string line = locale + " — " + mdCodeSpan(value.is_string() ? value.get<std::string>() : value.dump());
    if (locateListHolds(section["matchedLocales"], locale)) line += " _(matched)_";
    bullets.push_back(line);
  }
  for (const base::Json& catalog : section["catalog"]) bullets.push_back("catalog " + locateFileAndLine(catalog));
  bullets.push_back(locateUsesLine(section["uses"], "read by nothing — the key is declared but no screen shows it"));
  return mdSections({mdH("Translation key " + mdCodeSpan(locateText(section, "key")), 3), mdBullets(bullets)});
}

std::string locateThemeSection(const base::Json& section) {
  std::vector<std::string> bullets;
  for (const base::Json& layer : section["layers"]) {
    const std::string kind = locateText(layer, "layer");
    std::string line = kind + " layer — " + locateFileAndLine(layer) + " = " + mdCodeSpan(locateText(layer, "value"));
    if (layer.value("matched", false)) line += " _(matched)_";
    // A kit value is the baseline under the project's own, so the reader is told to override it
    // and not to edit it in place.
    if (kind == "kit") line += " _(Brand Kit baseline — override it in the project, or change the kit)_";
    bullets.push_back(line);
  }
  if (section["layers"].size() > 1)
    bullets.push_back("the token is defined in more than one file — a theme has one per mode, so change them together");
  bullets.push_back(locateUsesLine(section["uses"], "read by nothing"));
  return mdSections({mdH("Theme token " + mdCodeSpan(locateText(section, "token")), 3), mdBullets(bullets)});
}

std::string locateJoinedTexts(const base::Json& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + list[i].get<std::string>();
  return out;
}

}  // namespace

std::string renderLocateResult(const base::Json& result) {
  const base::Json& matches = result["matches"];
  std::vector<std::string> parts{mdH(mdCodeSpan("tovik_locate") + " — \"" + locateText(result, "query") + "\"")};
  // The warning needs a match to warn about; an empty result gets only the "No match." line.
  if (!matches.empty() && locateText(result, "matchMode") == "relaxed")
    parts.push_back("_Relaxed match_ — nothing matched exactly, so case, spacing, quotes, dashes and emoji were "
                    "ignored. Re-read the line before editing it.");
  if (matches.empty()) parts.push_back("No match.");
  // The total is present only together with the truncated mark, so it is read only here. With 30
  // matches this says "Showing 24 of 30."
  if (result.value("truncated", false))
    parts.push_back("Showing " + std::to_string(matches.size()) + " of " + locateText(result, "total") + ".");
  std::vector<std::vector<std::string>> rows;
  for (const base::Json& match : matches)
    rows.push_back({mdCodeSpan(locateText(match, "file") + ":" + locateText(match, "line") + ":" + locateText(match, "column")),
                    locateText(match, "kind"), mdCodeSpan(trimScanned(locateText(match, "lineText")))});
  parts.push_back(mdTable({"Where", "Kind", "Line"}, rows));
  if (result.contains("strings"))
    for (const base::Json& section : result["strings"]) parts.push_back(locateStringSection(section));
  if (result.contains("theme"))
    for (const base::Json& section : result["theme"]) parts.push_back(locateThemeSection(section));
  if (result.contains("suggestions") && !result["suggestions"].empty()) {
    std::vector<std::string> lines;
    for (const base::Json& suggestion : result["suggestions"]) {
      std::string place = locateText(suggestion, "file");
      // A string suggestion lacks a line when its catalog has none for the key; the file then
      // stands alone.
      if (suggestion.contains("line")) place += ":" + locateText(suggestion, "line");
      std::string line = mdCodeSpan(place) + " — " + mdCodeSpan(locateText(suggestion, "text"));
      if (suggestion.contains("key")) line += " (key " + mdCodeSpan(locateText(suggestion, "key")) + ")";
      lines.push_back(line);
    }
    parts.push_back(mdSections({mdH("Nothing matched — did you mean", 3), mdBullets(lines),
                                "_These are near misses, not edit targets._"}));
  }
  std::string sources = "Searched: " + locateJoinedTexts(result["scanned"]) + ".";
  if (result.contains("notScanned")) sources += " Not searched: " + locateJoinedTexts(result["notScanned"]) + " (no live preview).";
  parts.push_back(sources);
  if (matches.empty())
    parts.push_back(mdUsage("tovik_locate", {"{query:\"the text you see\"}", "{query:\"@city:\", path:\"tovik/home\"}"}));
  // The full result follows as JSON because the table shows only place, kind and line; fields such
  // as recordId and elementId appear nowhere else.
  parts.push_back(mdCode(base::writeCompactJson(result), "json"));
  return mdSections(parts);
}

}  // namespace tovik::agent_tools
