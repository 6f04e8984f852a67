/*
 * Icon names and design tokens are listed here so that documents can use names that exist. The
 * icon call reads the project's icon index and fonts from disk each time, then answers with a
 * search, one set's listing or a summary of the sets. The token call asks the live studio for its
 * catalog and renders whichever of theme and strings it holds. Both give an ordinary text result
 * when there is nothing to list, not an error.
 */
#include "agent_tools/tools/icons_tokens_tools.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "project/icons/icon_font_glyphs.h"

namespace tovik::agent_tools {

namespace {

// One usable entry of the icon index. The slug is the entry's key and also what is written after
// "font:". The names are never empty and, for a styled set, already have their style suffix cut.
struct IconSet {
  std::string slug;
  std::string family;
  bool styled = false;
  std::vector<std::string> names;
};

// A styled set's glyphs come in styles: the style suffix is cut, each name kept once.
std::vector<std::string> unstyledNames(const std::vector<std::string>& names) {
  static const std::set<std::string> kStyles{"baseline", "outlined", "rounded", "sharp"};
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const std::string& name : names) {
    std::string base = name;
    // Only the part after the last underscore is tested. "home_outlined" becomes "home",
    // "arrow_back" stays whole because "back" is no style, and "_sharp" stays whole because
    // cutting at 0 would leave nothing.
    const std::size_t cut = name.rfind('_');
    if (cut != std::string::npos && cut > 0 && kStyles.count(name.substr(cut + 1))) base = name.substr(0, cut);
    // The insert succeeds only for a name not met before, so "home_rounded" after "home_outlined"
    // adds nothing. The order of first appearance is kept.
    if (seen.insert(base).second) out.push_back(base);
  }
  return out;
}

// Tolerant by design of its checks: a missing, unreadable or malformed index gives an empty list,
// and a bad entry costs only that entry. Nothing is cached, so an edited index or font shows up at
// the next call.
std::vector<IconSet> loadIconSets(const std::string& root) {
  std::vector<IconSet> sets;
  const std::string file = root + "/data/icons/icons.json";
  base::Json entries;
  try {
    if (!staysInsideProject(root, file) || !base::isFile(file)) return sets;
    entries = base::parseJson(base::readTextFile(file));
  } catch (const std::exception&) {
    return sets;
  }
  if (!entries.is_object()) return sets;
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    const base::Json& value = entry.value();
    if (!value.is_object() || !value.contains("path") || !value["path"].is_string() || !value.contains("family") ||
        !value["family"].is_string())
      continue;
    // The font path is text from the index and may contain "..", so it is resolved first and then
    // tested against the project root, before any byte is read.
    const std::string font = canonicalPath(root + "/" + value["path"].get<std::string>());
    if (!staysInsideProject(root, font) || !base::isFile(font)) continue;
    std::vector<std::string> names;
    try {
      // A font that cannot be read or parsed drops this set alone; the loop goes on with the
      // others.
      names = project::IconFontGlyphs::ligatureNames(base::readFileBytes(font));
    } catch (const std::exception&) {
      continue;
    }
    // Only the JSON value true marks a set as styled; the text "true" does not.
    const bool styled = value.contains("styled") && value["styled"] == true;
    if (styled) names = unstyledNames(names);
    // Dropping empty sets here means that each set in the summary has at least one example to
    // show.
    if (names.empty()) continue;
    sets.push_back({entry.key(), value["family"].get<std::string>(), styled, std::move(names)});
  }
  return sets;
}

// The material set is written without a font, so its names stand alone; the slug cupertino gives
// "Icon <name> font:cupertino".
std::string writingForm(const std::string& slug) {
  return slug == "material" ? "Icon <name>" : "Icon <name> font:" + slug;
}

std::string iconSummary(const std::vector<IconSet>& sets) {
  std::vector<std::string> lines;
  for (const IconSet& set : sets) {
    // Sorts a copy, as the sets are read-only here; the examples are then the first six names in
    // byte order, or fewer in a small set.
    std::vector<std::string> sorted = set.names;
    std::sort(sorted.begin(), sorted.end());
    std::string examples;
    for (std::size_t i = 0; i < sorted.size() && i < 6; ++i) examples += (i ? ", " : "") + mdCodeSpan(sorted[i]);
    lines.push_back("**" + set.slug + "** (" + set.family + ") — " + std::to_string(set.names.size()) + " icons" +
                    (set.styled ? ", styled" : "") + ". Write `" + writingForm(set.slug) + "`. e.g. " + examples);
  }
  return mdH("Icon sets") + "\n" + mdBullets(lines) +
         "\n\nSearch a name with `{query:\"...\"}`, or list a set with `{set:\"<slug>\"}`.";
}

// The limit must not be negative: it is cast to an unsigned size below, where -1 would become a
// huge number and show everything. The tool's call clamps it to 0 beforehand.
std::string iconListing(const std::vector<IconSet>& sets, const std::string& slug, long long limit) {
  const auto found = std::find_if(sets.begin(), sets.end(), [&](const IconSet& set) { return set.slug == slug; });
  // An unknown slug is answered with the known ones, so the agent can correct itself in the next
  // call.
  if (found == sets.end()) {
    std::string known;
    for (const IconSet& set : sets) known += (known.empty() ? "" : ", ") + mdCodeSpan(set.slug);
    return mdH("Icons") + "\nUnknown set `" + slug + "`. Known sets: " + known + ".";
  }
  std::vector<std::string> sorted = found->names;
  std::sort(sorted.begin(), sorted.end());
  // With 2000 names and a limit of 60, 60 are listed and the closing line says 1940 more.
  const std::size_t shown = std::min<std::size_t>(sorted.size(), static_cast<std::size_t>(limit));
  std::vector<std::string> items;
  for (std::size_t i = 0; i < shown; ++i) items.push_back(mdCodeSpan(sorted[i]));
  std::string heading = "Icons — set `" + found->slug + "` (" + std::to_string(sorted.size()) + ")";
  if (found->styled) heading += " — styled: append `style:baseline|outlined|rounded|sharp` (default baseline)";
  std::string text = mdH(heading) + "\n" + mdBullets(items);
  if (shown < sorted.size())
    text += "\n\n…and " + std::to_string(sorted.size() - shown) + " more (use `{query:\"...\"}`).";
  return text;
}

std::string iconSearch(const std::vector<IconSet>& sets, const std::string& query, long long limit) {
  std::vector<std::string> kept;
  std::size_t total = 0;
  for (const IconSet& set : sets) {
    for (const std::string& name : set.names) {
      if (name.find(query) == std::string::npos) continue;
      ++total;
      // The size is cast to the signed type of the limit for the comparison. A limit of 0 keeps
      // nothing, yet the total still tells how many there are.
      if (static_cast<long long>(kept.size()) < limit)
        kept.push_back("`" + name + "`" + (set.slug == "material" ? "" : " font:" + set.slug));
    }
  }
  if (total == 0) return mdH("Icons — search `" + query + "`") + "\nNo match. Try a shorter substring or `{set:\"<slug>\"}`.";
  std::string text = mdH("Icons — search `" + query + "` (" + std::to_string(kept.size()) + "/" +
                         std::to_string(total) + ")") +
                     "\n" + mdBullets(kept);
  if (kept.size() < total) text += "\n\n…and " + std::to_string(total - kept.size()) + " more — narrow the query.";
  return text;
}

std::string themeSection(const DesignTheme& theme) {
  std::string modes;
  for (const std::string& mode : theme.modes) modes += (modes.empty() ? "" : ", ") + mode;
  const std::string heading = "Theme tokens (mode: " + theme.mode + "; modes: " + modes + ")";
  bool sourced = false;
  std::vector<std::string> lines;
  for (const DesignToken& token : theme.tokens) {
    std::string line = "`" + token.name + "` `" + token.value + "`";
    if (token.source) line += " — " + *token.source;
    // One token with a source is enough to add the legend below; if no token has one, the legend
    // would explain nothing and is left out.
    sourced = sourced || token.source;
    lines.push_back(line);
  }
  std::string text = mdH(heading) + "\n" + mdBullets(lines);
  if (sourced) {
    text += "\n\n_source: `project` overrides win (edit `data/theme/<mode>.json`); `kit` = Brand Kit baseline (change "
            "the kit, or override in the project — never hand-edit `data/theme/brandkit/*`); `base` = editor default._";
  }
  return text;
}

std::string stringsSection(const DesignStrings& strings) {
  std::vector<std::string> lines;
  for (const std::string& key : strings.keys) lines.push_back("`" + key + "`");
  return mdH("Strings (locale: " + strings.locale + ")") + "\n" + mdBullets(lines);
}

// The link is held by value across the wait. A studio that does not offer design tokens leaves the
// catalog empty, which leads to the same text as a catalog without theme and strings.
base::Future<base::Json> answerTokens(std::shared_ptr<const LiveStudioLink> studio) {
  DesignCatalog catalog;
  if (LiveStudio* live = studio->offering(StudioFeature::designTokens))
    catalog = co_await live->designTokens();
  if (!catalog.theme && !catalog.strings)
    co_return mdResult("No design catalog — open a project to expose its $theme tokens and $strings keys.");
  // At least one half is present here; the other is passed as an empty text.
  co_return mdResult(mdSections({catalog.theme ? themeSection(*catalog.theme) : "",
                                 catalog.strings ? stringsSection(*catalog.strings) : ""}));
}

}  // namespace

base::Json IconsTool::definition() const {
  return toolDefinition(
      name(),
      "List or search valid icon names for the project's icon sets. Use before writing an `Icon` — names are the icon "
      "fonts' ligatures (from data/icons/), not guessable. Write them as `Icon <name>` or `Icon <name> font:<slug>` "
      "(styled sets also take `style:outlined|rounded|sharp`).",
      base::parseJson(R"({"type":"object","properties":{)"
                      R"("query":{"type":"string","description":"Substring to search across all sets' names."},)"
                      R"("set":{"type":"string","description":"List names for one set slug (e.g. material, cupertino)."},)"
                      R"("limit":{"type":"integer","description":"Max names to return (default 60)."}}})"));
}

base::Future<base::Json> IconsTool::call(const base::Json& args) {
  std::string query(base::trim(stringArgumentOr(args, "query")));
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes above 127 become where char is signed.
  for (char& c : query) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string set(base::trim(stringArgumentOr(args, "set")));
  long long limit = 60;
  // Null counts as not given and keeps 60. Another type than a number throws out of the call
  // instead of giving an error result.
  if (args.is_object() && args.contains("limit") && !args["limit"].is_null()) {
    if (!args["limit"].is_number()) throw std::invalid_argument("Argument \"limit\" must be a number");
    // Fractions are cut and negative values raised to 0, so 10.7 becomes 10 and -5 becomes 0; the
    // listing's unsigned cast depends on this.
    limit = std::max<long long>(0, static_cast<long long>(args["limit"].get<double>()));
  }
  const std::vector<IconSet> sets = loadIconSets(projectRoot(workspace(), contentProvider()));
  if (sets.empty()) {
    return base::makeReadyFuture(mdResult(mdH("Icons") + "\nNo icon sets found — this project has no "
                                          "`data/icons/icons.json` (create/open a project; the `material` and "
                                          "`cupertino` sets are seeded on creation)."));
  }
  // The order sets the precedence: when both a query and a set are given, the query wins and
  // searches all sets.
  if (!query.empty()) return base::makeReadyFuture(mdResult(iconSearch(sets, query, limit)));
  if (!set.empty()) return base::makeReadyFuture(mdResult(iconListing(sets, set, limit)));
  return base::makeReadyFuture(mdResult(iconSummary(sets)));
}

base::Json TokensTool::definition() const {
  return toolDefinition(
      name(),
      "List the ambient design catalog of the open project: theme color tokens (read as $theme.<token>, switch with "
      "theme.set(\"dark\")) and translation keys (read as $strings.<key>, interpolate with strings.t(\"key\", "
      "name:…), switch with strings.set(\"ru\")). Use these names in `.tovik` documents instead of hard-coded hex "
      "colours or literal strings. Each theme token is tagged with its source — `project` (the project's data/theme "
      "override, which wins), `kit` (the Brand Kit baseline) or `base` (the editor default) — so you know whether to "
      "override it in data/theme/<mode>.json or to change the Brand Kit.",
      objectSchema(base::Json::object()));
}

// The arguments are ignored, and the coroutine gets its own share of the link, so it does not
// depend on the tool while it waits.
base::Future<base::Json> TokensTool::call(const base::Json&) { return answerTokens(studio_); }

}  // namespace tovik::agent_tools
