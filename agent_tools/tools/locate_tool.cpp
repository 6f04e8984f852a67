/*
 * Finds where a text occurs in a project and returns ranked, located matches with context.
 * LocateTool::call runs an exact round over markup, string catalogs, theme layers and other data
 * files, and a relaxed round only if that finds nothing; the rounds gather their results in a
 * LocatePass. If the files hold no match, the live preview's records and runtime nodes are asked,
 * and after that near misses are suggested. locateResultMap then sorts and cuts the matches and
 * builds the JSON that renderLocateResult prints. The live searches share the match list through a
 * shared pointer, so it stays valid while they wait.
 */
#include "agent_tools/tools/locate_tool.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/live_studio_requests.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/source_scanning.h"
#include "agent_tools/mcp/strings_theme_catalogs.h"
#include "agent_tools/mcp/text_matching.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/tools/capture_tools.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/regex/js_regex.h"
#include "base/text/case_mapping.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {
namespace {

// Upper bound on matches in the answer; the full number is still reported as the total when the
// list is cut.
constexpr std::size_t kListedMatches = 24;
// Least closeness at which a text counts as a near miss; lower scores are dropped before sorting.
constexpr double kSuggestionCloseness = 0.45;

// The position in this list is the sort rank, so its order decides which match comes first: a
// declaration precedes plain code, and a key's use in markup precedes its catalog entry.
const std::vector<std::string>& locateKindOrder() {
  static const std::vector<std::string> kinds{"declaration", "code", "string-use", "string", "theme-use",
                                              "theme",       "data", "runtime",    "record"};
  return kinds;
}

// One occurrence of the query. File, line, column, kind and both texts are present for each match;
// what only some kinds have, such as a key or a token, goes into extras.
struct LocateMatch {
  std::string file;
  long long line = 0;
  long long column = 0;
  std::string kind;
  std::string text;
  std::string lineText;
  std::vector<std::pair<std::string, std::string>> extras;  // in the order of the JSON form

  // A kind missing from the order gets the list's size as its rank and so sorts after the known
  // ones.
  [[nodiscard]] std::size_t rank() const {
    const auto& kinds = locateKindOrder();
    return static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
  }
  [[nodiscard]] base::Json toJson() const {
    base::Json json{{"file", file}, {"line", line}, {"column", column},
                    {"kind", kind}, {"text", text}, {"lineText", lineText}};
    // Extras are written in this fixed order whatever order they were added in. A name not listed
    // here is silently left out of the JSON, so a new extra must be added to this list too.
    static const std::vector<std::string> order{"valueText", "key",        "locale",   "value", "token",
                                                "layer",     "collection", "recordId", "field", "elementId"};
    for (const std::string& key : order)
      for (const auto& [name, value] : extras)
        if (name == key) json[key] = value;
    return json;
  }
};

// Built outside the coroutines, whose braced aggregates this compiler mistranslates.
LocateMatch makeLocateMatch(std::string file, long long line, long long column, std::string kind,
                            std::string text, std::string lineText, std::string extraKey = {},
                            std::string extraValue = {}) {
  LocateMatch match;
  match.file = std::move(file);
  match.line = line;
  match.column = column;
  match.kind = std::move(kind);
  match.text = std::move(text);
  match.lineText = std::move(lineText);
  if (!extraKey.empty()) match.extras.emplace_back(std::move(extraKey), std::move(extraValue));
  return match;
}

LocateMatch matchOfHit(const SourceHit& hit, std::string kind) {
  return makeLocateMatch(hit.file, hit.line, hit.column, std::move(kind), hit.text, hit.lineText);
}

// Both paths are normalized before they are compared. If no relative form results, the path is
// reported as it was given, so a match does not lose its place.
std::string relativeDocument(const std::string& root, const std::string& path) {
  const std::string relative = base::relativePathInside(base::normalizePath(root), base::normalizePath(path));
  return relative.empty() ? path : relative;
}

// The state of one search round. The scanner, query, root, provider and documents are its input,
// set by call; the locate functions append to matches, strings and theme. They take it by
// reference across waits, so it must outlive them, which holds because call awaits each one before
// going on.
struct LocatePass {
  SourceScanner scanner;
  std::string query;
  std::string root;
  std::shared_ptr<TovikContentProvider> provider;
  std::vector<std::string> documents;
  std::vector<LocateMatch> matches;
  base::Json strings = base::Json::array();
  base::Json theme = base::Json::array();
};

// Scans markup files and tells declarations from other code by the start of the line. The path
// list is taken by value so that the coroutine owns it while it waits for reads; a file that can't
// be read is skipped.
base::Future<void> scanDocuments(LocatePass& pass, std::vector<std::string> paths) {
  static const base::JsRegex declaration = base::JsRegex::compile(R"(^\s*[@$][A-Za-z_]\w*\s*:)");
  for (const std::string& path : paths) {
    const std::optional<std::string> text = co_await readProjectFile(path, pass.provider);
    if (!text) continue;
    for (const SourceHit& hit : pass.scanner(*text, pass.query, relativeDocument(pass.root, path), false)) {
      const bool declares = declaration.test(hit.lineText);
      LocateMatch match = matchOfHit(hit, declares ? "declaration" : "code");
      if (declares) {
        // The pattern allows only spaces, the sign and a name before its colon, so the first colon
        // ends the name. For @city:"citySochi" the value text is "citySochi" with its quotes; a
        // declaration with nothing after the colon gets no value text.
        const std::string value = trimScanned(hit.lineText.substr(hit.lineText.find(':') + 1));
        if (!value.empty()) match.extras.emplace_back("valueText", value);
      }
      pass.matches.push_back(std::move(match));
    }
  }
}

base::Json useJson(const KeyedUse& use) {
  return {{"file", use.file}, {"line", use.line}, {"column", use.column}, {"text", use.text}};
}

// Works in three steps: find the keys whose catalog line holds the query, find the markup that
// reads those keys, then build one section per key. This is how wording seen on screen leads to
// the markup showing it, although the wording itself is not in that markup.
base::Future<void> locateInStrings(LocatePass& pass) {
  const std::vector<StringsCatalog> catalogs = co_await loadStringsCatalogs(pass.root, pass.provider);
  std::map<std::string, std::vector<std::string>> matchedLocales;
  for (const StringsCatalog& catalog : catalogs) {
    // The scanner reports lines, while the catalog maps keys to lines, so the map is turned round
    // to get from a hit to its key.
    std::map<int, std::string> keyOfLine;
    for (const auto& [key, line] : catalog.lines) keyOfLine[line] = key;
    for (const SourceHit& hit : pass.scanner(catalog.source, pass.query, catalog.file, true)) {
      const auto key = keyOfLine.find(hit.line);
      // A hit on a line that declares no key is dropped, since there is no translation to follow
      // from it.
      if (key == keyOfLine.end()) continue;
      std::vector<std::string>& locales = matchedLocales[key->second];
      // Several hits in one catalog, such as the query occurring twice in a wording, must list the
      // locale only once.
      if (std::find(locales.begin(), locales.end(), catalog.locale) == locales.end())
        locales.push_back(catalog.locale);
      LocateMatch match = matchOfHit(hit, "string");
      match.extras.emplace_back("key", key->second);
      match.extras.emplace_back("locale", catalog.locale);
      if (const std::string* value = orderedTextOf(catalog.entries, key->second))
        match.extras.emplace_back("value", *value);
      pass.matches.push_back(std::move(match));
    }
  }
  // Without a matched key there is nothing to look up, so the documents are not read again.
  if (matchedLocales.empty()) co_return;
  std::map<std::string, std::vector<KeyedUse>> uses;
  for (const std::string& path : pass.documents) {
    const std::optional<std::string> text = co_await readProjectFile(path, pass.provider);
    if (!text) continue;
    for (const StringKeyUse& use : scanStringKeyUses(*text, relativeDocument(pass.root, path))) {
      if (!matchedLocales.count(use.name)) continue;
      uses[use.name].push_back(use);
      pass.matches.push_back(
          makeLocateMatch(use.file, use.line, use.column, "string-use", use.name, use.text, "key", use.name));
    }
  }
  for (const auto& [key, locales] : matchedLocales) {
    base::Json values = base::Json::object(), catalog = base::Json::array(), found = base::Json::array();
    // Goes over every catalog, not just the matching ones, so the section also shows the wording
    // in the other locales.
    for (const StringsCatalog& each : catalogs) {
      if (const std::string* value = orderedTextOf(each.entries, key)) values[each.locale] = *value;
      if (const auto line = each.lines.find(key); line != each.lines.end())
        catalog.push_back({{"locale", each.locale}, {"file", each.file}, {"line", line->second}});
    }
    // Indexing creates an empty list for a key nobody reads, which gives an empty uses array; the
    // report words that case specially.
    for (const KeyedUse& use : uses[key]) found.push_back(useJson(use));
    pass.strings.push_back({{"key", key},
                            {"matchedLocales", locales},
                            {"values", values},
                            {"catalog", catalog},
                            {"uses", found}});
  }
}

// Tries the token as written first and its hoisted form second. None means the layer gives no line
// for either form, and the section entry then goes without one.
std::optional<int> layerLineOf(const ThemeLayer& layer, const std::string& token) {
  if (const auto line = layer.lines.find(token); line != layer.lines.end()) return line->second;
  if (const auto line = layer.lines.find(hoistThemeToken(token)); line != layer.lines.end())
    return line->second;
  return std::nullopt;
}

// The theme counterpart of locateInStrings: a hit in a layer, for example on a colour value, leads
// to its token, then to the markup using the token, then to the layers that define it. The files
// with a hit are kept per token so that the section can mark which definitions matched.
base::Future<void> locateInTheme(LocatePass& pass) {
  const std::vector<ThemeLayer> layers = co_await loadThemeLayers(pass.root, pass.provider);
  std::map<std::string, std::set<std::string>> hitFiles;
  for (const ThemeLayer& layer : layers) {
    std::map<int, std::string> tokenOfLine;
    // emplace keeps the first token seen for a line; a later one on the same line does not replace
    // it.
    for (const auto& [token, line] : layer.lines) tokenOfLine.emplace(line, token);
    for (const SourceHit& hit : pass.scanner(layer.source, pass.query, layer.file, true)) {
      const auto token = tokenOfLine.find(hit.line);
      if (token == tokenOfLine.end()) continue;
      hitFiles[token->second].insert(layer.file);
      LocateMatch match = matchOfHit(hit, "theme");
      if (const std::string* value = orderedTextOf(layer.values, token->second))
        match.extras.emplace_back("value", *value);
      match.extras.emplace_back("token", token->second);
      match.extras.emplace_back("layer", layer.layer);
      pass.matches.push_back(std::move(match));
    }
  }
  if (hitFiles.empty()) co_return;
  std::map<std::string, std::vector<KeyedUse>> uses;
  for (const std::string& path : pass.documents) {
    const std::optional<std::string> text = co_await readProjectFile(path, pass.provider);
    if (!text) continue;
    for (const ThemeTokenUse& use : scanThemeTokenUses(*text, relativeDocument(pass.root, path))) {
      // Markup may write a token in another form than the layers do, so uses are compared and
      // grouped by the hoisted name. The match itself keeps the name as it is written in the
      // markup.
      const std::string token = hoistThemeToken(use.name);
      if (!hitFiles.count(token)) continue;
      uses[token].push_back(use);
      pass.matches.push_back(makeLocateMatch(use.file, use.line, use.column, "theme-use", use.name, use.text,
                                             "token", use.name));
    }
  }
  for (const auto& [token, files] : hitFiles) {
    base::Json defined = base::Json::array(), found = base::Json::array();
    for (const ThemeLayer& layer : layers) {
      const std::optional<std::string> value = layer.valueOf(token);
      // Only layers that give the token a value are listed. A listed layer without a hit is still
      // shown, with matched set to false, so the reader sees the other places that define it.
      if (!value) continue;
      base::Json entry{{"layer", layer.layer}, {"file", layer.file}};
      if (const std::optional<int> line = layerLineOf(layer, token)) entry["line"] = *line;
      entry["value"] = *value;
      entry["matched"] = files.count(layer.file) > 0;
      defined.push_back(std::move(entry));
    }
    for (const KeyedUse& use : uses[token]) found.push_back(useJson(use));
    pass.theme.push_back({{"token", token}, {"layers", defined}, {"uses", found}});
  }
}

base::Future<void> locateInData(LocatePass& pass) {
  for (const std::string& path : projectDataFilesDeep(pass.root)) {
    // These two folders have their own passes, which add keys, locales and tokens; scanning them
    // here as well would report the same lines twice.
    if (path.rfind("data/strings/", 0) == 0 || path.rfind("data/theme/", 0) == 0) continue;
    const std::optional<std::string> resolved = co_await resolveProjectFile(path, pass.root, pass.provider);
    if (!resolved) continue;
    const std::optional<std::string> text = co_await readProjectFile(*resolved, pass.provider);
    if (!text) continue;
    for (const SourceHit& hit : pass.scanner(*text, pass.query, path, true)) {
      LocateMatch match = matchOfHit(hit, "data");
      if (std::optional<std::string> key = firstMemberName(hit.lineText))
        match.extras.emplace_back("key", *key);
      pass.matches.push_back(std::move(match));
    }
  }
}

// Exact first; the relaxed scan only when the exact one found nothing.
std::vector<SourceScanner> locateScanners() { return {&scanSource, &scanSourceRelaxed}; }

// The file sources, which are searched in each round. The live sources are added by call.
base::Json baseLocateSources() { return base::Json::array({"tovik", "strings", "theme", "data"}); }

RecordsRequest recordsRequest(const std::string& action,
                              const std::optional<std::string>& collection = std::nullopt) {
  return RecordsRequest{action, collection, std::nullopt};
}

// The score is rounded to two decimals for display, so 0.456 becomes 0.46. Sorting uses the
// unrounded score kept beside the suggestion.
base::Json lineSuggestion(const std::string& file, int line, const std::string& text, double score) {
  base::Json suggestion = base::Json::object();
  suggestion["file"] = file;
  suggestion["line"] = line;
  suggestion["text"] = text;
  suggestion["score"] = std::round(score * 100) / 100;
  return suggestion;
}

base::Json stringSuggestion(const StringsCatalog& catalog, const std::string& key, const std::string& value,
                            double score) {
  base::Json candidate = base::Json::object();
  candidate["file"] = catalog.file;
  if (const auto line = catalog.lines.find(key); line != catalog.lines.end())
    candidate["line"] = line->second;
  candidate["text"] = value;
  candidate["key"] = key;
  candidate["locale"] = catalog.locale;
  candidate["score"] = std::round(score * 100) / 100;
  return candidate;
}

std::string jsonAsText(const base::Json& value) {
  return value.is_string() ? value.get<std::string>() : base::writeCompactJson(value);
}

// The live handler answers a record as text; a text that decodes to a map is searched field by field.
base::Json recordAsMap(const base::Json& record) {
  // Text that does not decode to an object is returned unchanged, so a plain text record can still
  // be searched as a single value.
  if (record.is_string())
    if (std::optional<base::Json> decoded = base::tryParseJson(record.get<std::string>());
        decoded && decoded->is_object())
      return *decoded;
  return record;
}

// The live preview failed under the search: it was restarted (or closed) while it was asked.
struct PreviewRestarted {};

constexpr const char* kPreviewRestarted = "preview restarted, try again";

// One question to a live source of the preview; its failure is the preview's going away.
base::Future<std::optional<base::Json>> askPreview(base::Future<std::optional<base::Json>> asked) {
  bool failed = false;
  std::optional<base::Json> answer;
  // A failure of whatever type while waiting becomes PreviewRestarted, so call has one type to
  // catch. An empty answer is no failure and is passed on.
  try {
    answer = co_await asked;
  } catch (...) {
    failed = true;
  }
  if (failed) throw PreviewRestarted{};
  co_return answer;
}

// Covers both ways a request can fail: records may throw before it gives a future, or the future
// may fail later. Either one reaches the caller as PreviewRestarted.
base::Future<std::optional<base::Json>> askRecords(LiveStudio* studio, RecordsRequest request) {
  base::Future<std::optional<base::Json>> asked;
  try {
    asked = studio->records(request);
  } catch (...) {
    throw PreviewRestarted{};
  }
  co_return co_await askPreview(std::move(asked));
}

// A guest that goes while the search waits answers nothing from then on.
base::Future<bool> locateInRecords(LiveStudio* studio, std::string query,
                                   std::shared_ptr<std::vector<LocateMatch>> found) {
  // survives-wait(studio): the studio bound to the tools' registry, kept for the studio's whole run
  if (!studio) co_return false;
  // The reference stays valid across the waits below because found, a parameter held in the
  // coroutine's frame, shares ownership of the list.
  std::vector<LocateMatch>& matches = *found;
  const std::optional<base::Json> listed = co_await askRecords(studio, recordsRequest("list"));
  // False means the source gave no usable answer, so call does not name it as searched. True means
  // it answered, even when it has no collections or no match.
  if (!listed || !listed->is_object() || listed->contains("error")) co_return false;
  const std::string wanted = base::toLowerCase(query);
  const auto collections = listed->find("collections");
  if (collections == listed->end() || !collections->is_array()) co_return true;
  for (const base::Json& collection : *collections) {
    // A collection may be an object with a name or just the name, so {"name":"city"} and "city"
    // both lead to a read of "city".
    const std::string name = collection.is_object() && collection.contains("name")
                                 ? jsonAsText(collection["name"])
                                 : jsonAsText(collection);
    const std::optional<base::Json> read = co_await askRecords(studio, recordsRequest("read", name));
    // A collection that can't be read is passed over, and the search goes on with the next.
    if (!read || !read->is_object() || !read->contains("records") || !(*read)["records"].is_array()) continue;
    for (const base::Json& entry : (*read)["records"]) {
      const base::Json record = recordAsMap(entry);
      std::vector<std::pair<std::string, std::string>> fields;
      if (record.is_object()) {
        for (const auto& [field, value] : record.items()) fields.emplace_back(field, jsonAsText(value));
      } else if (record.is_string()) {
        fields.emplace_back("value", record.get<std::string>());
      } else {
        continue;
      }
      // Each field that holds the query gives its own match, so one record can appear several
      // times, told apart by the field extra. The comparison is a lowercase substring test, not
      // the scanner of the file rounds.
      for (const auto& [field, value] : fields) {
        if (base::toLowerCase(value).find(wanted) == std::string::npos) continue;
        LocateMatch match =
            makeLocateMatch("records/" + name, 0, 0, "record", value, value, "collection", name);
        if (record.is_object() && record.contains("id"))
          match.extras.emplace_back("recordId", jsonAsText(record["id"]));
        match.extras.emplace_back("field", field);
        matches.push_back(std::move(match));
      }
    }
  }
  co_return true;
}

// Searches the text that the preview has resolved for its nodes, which can contain wording found
// in no source file. It appends to the same list as locateInRecords and returns true or false by
// the same rule.
base::Future<bool> locateInRuntime(LiveStudio* studio, std::string query,
                                   std::shared_ptr<std::vector<LocateMatch>> found) {
  if (!studio) co_return false;
  std::vector<LocateMatch>& matches = *found;
  base::Future<std::optional<base::Json>> asked;
  try {
    asked = studio->runtimeLens();
  } catch (...) {
    throw PreviewRestarted{};
  }
  const std::optional<base::Json> reply = co_await askPreview(std::move(asked));
  const std::optional<base::Json> answer = reply ? runtimeLensMap(*reply) : std::nullopt;
  if (!answer || !answer->is_object() || answer->contains("error")) co_return false;
  std::set<std::string> seen;
  // Starts from the places already in the list so that a node does not repeat one of them.
  for (const LocateMatch& match : matches) seen.insert(match.file + ":" + std::to_string(match.line));
  const std::string wanted = base::toLowerCase(query);
  const auto nodes = answer->find("nodes");
  if (nodes == answer->end() || !nodes->is_array()) co_return true;
  for (const base::Json& node : *nodes) {
    const std::optional<std::string> text = base::getString(node, "resolvedText");
    if (!text || base::toLowerCase(*text).find(wanted) == std::string::npos) continue;
    const std::optional<std::string> file = base::getString(node, "file");
    const std::optional<std::int64_t> line = base::getInt(node, "line"),
                                      column = base::getInt(node, "column");
    // Several nodes can come from one source line, such as repeated list items; the first one with
    // the text stands for the line. Nodes without a file or line can't be compared this way and
    // are all kept.
    if (file && line && !seen.insert(*file + ":" + std::to_string(*line)).second) continue;
    LocateMatch match = makeLocateMatch(file.value_or("preview"), line.value_or(0), column.value_or(0),
                                        "runtime", *text, *text);
    if (node.contains("id")) match.extras.emplace_back("elementId", jsonAsText(node["id"]));
    matches.push_back(std::move(match));
  }
  co_return true;
}

// The best similarity of the query to the whole text or to one of its words. Trying the words
// separately lets a short misspelt query score well against a long sentence, where the whole text
// would dilute it.
double closeness(const std::string& query, const std::string& text) {
  double best = trigramSimilarity(query, text);
  std::size_t start = 0;
  const std::u32string points = base::toCodePoints(text);
  // Runs one step past the end so that the last word is compared as well. Two spaces in a row give
  // an empty word, which the test below skips.
  for (std::size_t i = 0; i <= points.size(); ++i) {
    if (i < points.size() && !base::isJsWhitespace(points[i])) continue;
    if (i > start)
      best = std::max(best, trigramSimilarity(query, base::fromCodePoints(std::u32string_view(points).substr(
                                                         start, i - start))));
    start = i + 1;
  }
  return best;
}

// Scores each catalog wording and each markup line against the query and returns at most the five
// best. It is called only when nothing matched, as it reads the catalogs and documents once more.
base::Future<base::Json> suggestFor(const LocatePass& pass) {
  std::vector<std::pair<double, base::Json>> candidates;
  for (const StringsCatalog& catalog : co_await loadStringsCatalogs(pass.root, pass.provider)) {
    for (const auto& [key, value] : catalog.entries) {
      const double score = closeness(pass.query, value);
      if (score < kSuggestionCloseness) continue;
      candidates.emplace_back(score, stringSuggestion(catalog, key, value, score));
    }
  }
  for (const std::string& path : pass.documents) {
    const std::optional<std::string> text = co_await readProjectFile(path, pass.provider);
    if (!text) continue;
    int number = 0;
    for (std::string_view raw : splitScannedLines(*text)) {
      // Counted before blank and comment lines are skipped, so the number stays the real line in
      // the file.
      ++number;
      const std::string line = trimScanned(raw);
      if (line.empty() || line.rfind("//", 0) == 0) continue;
      const double score = closeness(pass.query, line);
      if (score < kSuggestionCloseness) continue;
      candidates.emplace_back(score, lineSuggestion(relativeDocument(pass.root, path), number, line, score));
    }
  }
  // The stable sort keeps equal scores in the order found, which puts string wordings ahead of
  // markup lines.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  base::Json suggestions = base::Json::array();
  for (std::size_t i = 0; i < candidates.size() && i < 5; ++i) suggestions.push_back(candidates[i].second);
  co_return suggestions;
}

// Sorts the matches, cuts the list and assembles the final JSON. Optional members are left out
// when empty, and the report tests for their presence, so the two must change together. The
// matches are taken by value because they are sorted here.
base::Json locateResultMap(const std::string& query, const std::string& mode,
                           std::vector<LocateMatch> matches, const base::Json& scanned,
                           const base::Json& notScanned, const LocatePass& pass,
                           const base::Json& suggestions) {
  std::stable_sort(matches.begin(), matches.end(), [](const LocateMatch& a, const LocateMatch& b) {
    if (a.rank() != b.rank()) return a.rank() < b.rank();
    // Compares names by UTF-16 units, which can differ from byte order for characters outside the
    // basic plane.
    if (a.file != b.file) return base::toUtf16(a.file) < base::toUtf16(b.file);
    return a.line < b.line;
  });
  // The cut comes after the sort, so the best ranked matches survive. Of 30 matches 24 are listed:
  // count is 24, truncated is true and total is 30.
  const std::size_t total = matches.size(), listed = std::min(total, kListedMatches);
  base::Json result{{"query", query}, {"count", listed}, {"matchMode", mode}};
  if (total > listed) {
    result["truncated"] = true;
    result["total"] = total;
  }
  result["scanned"] = scanned;
  if (!notScanned.empty()) result["notScanned"] = notScanned;
  base::Json listedJson = base::Json::array();
  for (std::size_t i = 0; i < listed; ++i) listedJson.push_back(matches[i].toJson());
  result["matches"] = listedJson;
  if (!pass.strings.empty()) result["strings"] = pass.strings;
  if (!pass.theme.empty()) result["theme"] = pass.theme;
  if (!suggestions.empty()) result["suggestions"] = suggestions;
  return result;
}

}  // namespace

base::Json LocateTool::definition() const {
  return toolDefinition(
      name(),
      "Find THE ONE place to edit: the exact, comment-safe target for a query across the project. It "
      "searches the "
      ".tovik sources and the project data: data/strings/*.arb in every locale (visible wording finds its "
      "translation key, the other locales' wording and the markup that reads the key), data/theme/** (a "
      "colour "
      "value finds its token and whether it comes from the project or an applied brand kit) and the rest of "
      "data/. "
      "Each occurrence comes back as {file, line, column, kind, text, lineText}, ranked so the best target "
      "is "
      "first; matches inside comments are excluded, and a // inside a string such as a URL is not a comment. "
      "Matching is case-insensitive, so re-running a query in another case finds nothing new. At most 24 "
      "matches "
      "come back, and the answer says when there were more. The query is the anchor text to find: a "
      "declaration "
      "such as @city:\"citySochi\", a value such as citySochi, or a phrase visible on screen. To rename or "
      "remove "
      "something across the project, use tovik_lens with category: refs instead.",
      objectSchema(
          {{"query", stringProperty("The anchor text to locate (a declaration, value, or snippet).")},
           {"path",
            stringProperty(
                "Optional: restrict the search to this project file (relative to the project root).")}},
          {"query"}));
}

// survives-wait(this): the registry's call holds the tool until the call ends.
base::Future<base::Json> LocateTool::call(const base::Json& args) {
  const std::string query = trimScanned(stringArgumentOr(args, "query"));
  const std::string path = trimScanned(stringArgumentOr(args, "path"));
  if (query.empty()) co_return mdErrorResult("locate: `query` is required.");
  const std::string root = projectRoot(workspace(), contentProvider());
  std::optional<std::string> resolved;
  // A path that does not resolve leaves resolved empty, and the search then covers the whole
  // project.
  if (!path.empty()) resolved = co_await resolveProjectFile(path, root, contentProvider());
  // Listed once here and shared by both rounds, so they look at the same set of files.
  const std::vector<std::string> documents = co_await projectTovikFiles(root, contentProvider());

  LocatePass pass;
  std::string mode = std::string("exact");
  for (SourceScanner scanner : locateScanners()) {
    // Each round starts with an empty pass and differs from the other only in its scanner.
    pass = LocatePass();
    pass.scanner = scanner;
    pass.query = query;
    pass.root = root;
    pass.provider = contentProvider();
    pass.documents = documents;
    if (resolved) {
      std::vector<std::string> only(1, *resolved);
      co_await scanDocuments(pass, std::move(only));
    }
    // Runs when no file was named and also when the named one held no hit, so a match elsewhere is
    // still found.
    if (pass.matches.empty()) co_await scanDocuments(pass, documents);
    co_await locateInStrings(pass);
    co_await locateInTheme(pass);
    co_await locateInData(pass);
    // Tested after all four file sources, so a hit in one of them is enough to keep the relaxed
    // round from running.
    if (!pass.matches.empty()) break;
    mode = std::string("relaxed");
  }
  // The list moves out of the pass into shared ownership for the live searches. The pass is still
  // needed below for its documents and its string and theme sections.
  auto found = std::make_shared<std::vector<LocateMatch>>(std::move(pass.matches));
  std::vector<LocateMatch>& matches = *found;
  base::Json scanned = baseLocateSources();
  // The live sources are asked only when the files gave nothing.
  if (matches.empty()) {
    bool restarted = false;
    try {
      if (co_await locateInRecords(studio_->offering(StudioFeature::liveGuest), query, found))
        scanned.push_back(std::string("records"));
      // The link is asked again because the studio may have stopped offering the guest during the
      // wait for the records; a null studio makes the search return false.
      if (co_await locateInRuntime(studio_->offering(StudioFeature::liveGuest), query, found))
        scanned.push_back(std::string("runtime"));
    } catch (const PreviewRestarted&) {
      restarted = true;
    }
    // A restart ends the whole call with an error, even when some records had already matched, so
    // a partial answer is not taken for a full one.
    if (restarted) co_return mdErrorResult(kPreviewRestarted);
  } else {
    if (studio_->offering(StudioFeature::liveGuest)) {
      scanned.push_back(std::string("records"));
      scanned.push_back(std::string("runtime"));
    }
  }
  base::Json notScanned = base::Json::array();
  if (!studio_->offering(StudioFeature::liveGuest)) {
    notScanned.push_back(std::string("records"));
    notScanned.push_back(std::string("runtime"));
  }
  // After two rounds without a match the mode still says relaxed; with nothing matched at all it
  // is set back to exact.
  if (matches.empty()) mode = std::string("exact");
  base::Json suggestions = base::Json::array();
  if (matches.empty()) suggestions = co_await suggestFor(pass);

  co_return mdResult(renderLocateResult(
      locateResultMap(query, mode, std::move(matches), scanned, notScanned, pass, suggestions)));
}

}  // namespace tovik::agent_tools
