/*
 * Builds a located view of a project for one concern and returns it as Markdown. lens_ picks a
 * branch by category; the branch reads its sources and turns what it finds into JSON rows. The
 * branches that cover the whole project sort those rows by file and line and may add findings that
 * span files, such as missing keys. The text-style branch handles a single document and keeps the
 * order in which the parser lists elements. Rows and findings then pass through lensResult, which
 * builds the payload and has renderLensPayload print it.
 */
#include "agent_tools/tools/lens_tool.h"

#include <algorithm>
#include <map>
#include <set>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/source_scanning.h"
#include "agent_tools/mcp/strings_theme_catalogs.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "analysis/parser/analyzing_parser.h"
#include "analysis/source/param_locator.h"
#include "language/elements/tovik_element.h"
#include "language/values/tovik_value.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/regex/js_regex.h"
#include "base/text/case_mapping.h"
#include "base/text/utf8.h"

namespace tovik::agent_tools {
namespace {

// The tool description spells this limit out as 24, so change both together. It applies to refs
// alone.
constexpr std::size_t kRefsRows = 24;

// One list feeds the schema's enum, the check in lens_ and the error text. A new name also needs a
// branch in lens_: a known category without one falls through to text-style.
const std::vector<std::string>& lensCategories() {
  static const std::vector<std::string> names{"text-style", "navigation", "refs", "data", "strings", "theme"};
  return names;
}

std::string lensRelative(const std::string& root, const std::string& path) {
  const std::string relative = base::relativePathInside(base::normalizePath(root), base::normalizePath(path));
  return relative.empty() ? path : relative;
}

// Compares UTF-16 units, not bytes. The orders differ outside the basic plane: U+1F600 starts with
// unit D83D and sorts before U+FF01, while in UTF-8 its first byte F0 sorts after EF.
bool utf16Less(const std::string& a, const std::string& b) { return base::toUtf16(a) < base::toUtf16(b); }

void sortLensRows(std::vector<base::Json>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const base::Json& a, const base::Json& b) {
    const std::string fa = a.value("file", std::string()), fb = b.value("file", std::string());
    if (fa != fb) return utf16Less(fa, fb);
    return a.value("line", 0LL) < b.value("line", 0LL);
  });
}

// Extras are copied in before count and nodes, so they cannot replace those two, though an extra
// named lens would replace the lens. The count is taken before rows is moved from.
base::Json lensPayload(const std::string& lens, std::vector<base::Json> rows, const base::Json& extra) {
  base::Json payload = base::Json::object();
  payload["lens"] = lens;
  for (const auto& [key, value] : extra.items()) payload[key] = value;
  payload["count"] = rows.size();
  payload["nodes"] = base::Json(std::move(rows));
  return payload;
}

base::Json lensResult(const std::string& lens, std::vector<base::Json> rows, const base::Json& extra = base::Json::object()) {
  return mdResult(renderLensPayload(lensPayload(lens, std::move(rows), extra)));
}

// Judges a line by its shape alone, and the first match wins. A line that starts with AppRoute and
// also calls navigator.show( is a route; "/home": 0 is a route-tab-map. The line must be trimmed,
// since two of the patterns are anchored to its start.
std::string refKind(const std::string& trimmed) {
  static const base::JsRegex route = base::JsRegex::compile(R"(^AppRoute\b)");
  static const base::JsRegex tabMap = base::JsRegex::compile(R"("/\w+"\s*:\s*\d)");
  static const base::JsRegex tabLabel = base::JsRegex::compile(R"(label:\$strings\.)");
  static const base::JsRegex macro = base::JsRegex::compile(R"(^[@$][A-Za-z_]\w*)");
  if (route.test(trimmed)) return "route";
  if (trimmed.find("navigator.show(") != std::string::npos) return "navigate";
  if (tabMap.test(trimmed)) return "route-tab-map";
  if (tabLabel.test(trimmed)) return "tab-label";
  if (macro.test(trimmed)) return "macro-or-var";
  return "other";
}

// Every kind except other is noted as proven, also string-catalog and theme-layer, which the
// caller passes in without refKind. The word other is tested again when the rows are ordered.
base::Json refRow(const SourceHit& hit, const std::string& kind, const std::optional<std::string>& layer) {
  base::Json row = base::Json::object();
  row["file"] = hit.file;
  row["line"] = hit.line;
  row["column"] = hit.column;
  row["kind"] = kind;
  if (layer) row["layer"] = *layer;
  row["text"] = trimScanned(hit.lineText);
  row["note"] = kind == "other" ? "co-occurrence (not a proven binding)" : "proven";
  return row;
}

// With 24 hits neither truncated nor total appears; with 25 both do, and total gives the number
// before the cut.
base::Json refsExtra(const std::string& query, std::size_t total) {
  base::Json extra = base::Json::object();
  extra["query"] = query;
  if (total > kRefsRows) {
    extra["truncated"] = true;
    extra["total"] = total;
  }
  return extra;
}

base::Json keyedRow(const KeyedUse& use) {
  base::Json row = base::Json::object();
  row["file"] = use.file;
  row["line"] = use.line;
  row["column"] = use.column;
  row["kind"] = "use";
  row["name"] = use.name;
  return row;
}

const std::vector<std::string>& navigationElementNames() {
  static const std::vector<std::string> names{"AppMainBuilder", "AppRoute", "NavigationBar", "NavigationRail",
                                              "NavigationDestination", "BottomNavigationBar", "AppNavBar",
                                              "RouteData", "TabBar", "Tab"};
  return names;
}

// The patterns may match anywhere in the line. The one for labels has no closing word boundary, so
// label:$strings.navHome counts as well as label:$strings.nav.
bool holdsNavigationToken(std::string_view line) {
  static const std::vector<base::JsRegex> tokens = {
      base::JsRegex::compile(R"(\bnavigator\.show\s*\()"), base::JsRegex::compile(R"(\broutePath\b)"),
      base::JsRegex::compile(R"(\$AppNavBar\b)"),           base::JsRegex::compile(R"(@AppNavBar\b)"),
      base::JsRegex::compile(R"(label:\$strings\.nav)"),    base::JsRegex::compile(R"("/\w+"\s*:\s*\d)")};
  return std::any_of(tokens.begin(), tokens.end(), [&](const base::JsRegex& token) { return token.test(line); });
}

// The line number counts from 1. A number past the end of the split lines gives an empty text
// instead of an out-of-range read.
base::Json navigationRow(const std::string& file, std::size_t line, const std::vector<std::string_view>& lines,
                         const char* note) {
  base::Json row = base::Json::object();
  row["file"] = file;
  row["line"] = line;
  row["kind"] = "nav";
  row["text"] = line - 1 < lines.size() ? trimScanned(lines[line - 1]) : std::string();
  row["note"] = note;
  return row;
}

// The navigation rows of one document: each navigation element's first line, then each line
// with a navigation token, one row per line.
std::vector<base::Json> navigationRowsOf(const std::string& file, const std::string& text) {
  const std::vector<std::string_view> lines = splitScannedLines(text);
  // Both passes share this set, and the element pass runs first: an AppRoute line that also has
  // routePath yields one row, marked nav-element. Several elements that start on one line also
  // give one row.
  std::set<std::size_t> used;
  std::vector<base::Json> rows;
  try {
    const analysis::AnalysisResult parsed = analysis::AnalyzingParser::parse(text);
    const auto& names = navigationElementNames();
    for (const auto& [element, range] : parsed.elements()) {
      if (!element || !element->name || std::find(names.begin(), names.end(), *element->name) == names.end()) continue;
      const std::size_t line = static_cast<std::size_t>(range.start.line) + 1;
      if (used.insert(line).second) rows.push_back(navigationRow(file, line, lines, "nav-element"));
    }
  } catch (const std::exception&) {
    // A document the parser cannot read still has its navigation tokens.
  }
  for (std::size_t number = 1; number <= lines.size(); ++number) {
    const std::string_view line = lines[number - 1];
    // Only a line that starts with // is skipped; a token before a trailing comment still counts.
    if (trimScanned(line).rfind("//", 0) == 0 || !holdsNavigationToken(line)) continue;
    if (used.insert(number).second) rows.push_back(navigationRow(file, number, lines, "nav-token"));
  }
  return rows;
}

// Crosses the keys the sources use with those the catalogues declare in any locale. If en has a
// and b, ru has a, and the sources use a and c, then missing holds ru with b, undeclared holds c
// and orphaned holds b.
base::Json stringsExtra(const std::vector<std::pair<std::string, OrderedTexts>>& locales, const std::set<std::string>& used) {
  std::set<std::string> declared;
  for (const auto& [locale, entries] : locales)
    for (const auto& [key, value] : entries) declared.insert(key);
  base::Json names = base::Json::array(), missing = base::Json::array(), undeclared = base::Json::array(),
             orphaned = base::Json::array();
  std::vector<std::pair<std::string, std::string>> lacking;
  for (const auto& [locale, entries] : locales) {
    names.push_back(locale);
    for (const std::string& key : declared)
      if (!orderedTextOf(entries, key)) lacking.emplace_back(locale, key);
  }
  std::sort(lacking.begin(), lacking.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return utf16Less(a.first, b.first);
    return utf16Less(a.second, b.second);
  });
  for (const auto& [locale, key] : lacking) missing.push_back({{"locale", locale}, {"key", key}});
  std::vector<std::string> notDeclared, notUsed;
  for (const std::string& key : used)
    if (!declared.count(key)) notDeclared.push_back(key);
  for (const std::string& key : declared)
    if (!used.count(key)) notUsed.push_back(key);
  std::sort(notDeclared.begin(), notDeclared.end(), utf16Less);
  std::sort(notUsed.begin(), notUsed.end(), utf16Less);
  for (const std::string& key : notDeclared) undeclared.push_back(key);
  for (const std::string& key : notUsed) orphaned.push_back(key);
  base::Json extra = base::Json::object();
  extra["locales"] = names;
  extra["undeclared"] = undeclared;
  extra["orphaned"] = orphaned;
  extra["missing"] = missing;
  return extra;
}

// Adds the files that define the token and the layer that counts. A token that no project or kit
// layer defines gets neither field.
base::Json themeRow(const ThemeTokenUse& use, const std::vector<ThemeLayer>& layers) {
  base::Json row = keyedRow(use);
  std::vector<const ThemeLayer*> definers;
  // Project layers are gathered before kit layers, whatever order they were loaded in, because the
  // layer field takes the first definer: a token set in both is reported as project, with the
  // project file first in definedIn.
  for (const char* kind : {"project", "kit"})
    for (const ThemeLayer& layer : layers)
      if (layer.layer == kind && layer.valueOf(use.name)) definers.push_back(&layer);
  if (!definers.empty()) {
    base::Json files = base::Json::array();
    for (const ThemeLayer* layer : definers) files.push_back(layer->file);
    row["definedIn"] = files;
    row["layer"] = definers.front()->layer;
  }
  row["text"] = use.text;
  return row;
}

// The used set must hold hoisted token names, as the theme branch inserts them, because they are
// compared with the layers' own keys. With primary and surface defined and primary and accent
// used, undefined lists accent and unused lists surface.
base::Json themeExtra(const std::vector<ThemeLayer>& layers, const std::set<std::string>& used) {
  std::set<std::string> defined;
  base::Json files = base::Json::array();
  for (const ThemeLayer& layer : layers) {
    files.push_back(layer.file);
    for (const auto& [token, value] : layer.values) defined.insert(token);
  }
  std::vector<std::string> notDefined, notUsed;
  for (const std::string& token : used)
    if (!defined.count(token)) notDefined.push_back(token);
  for (const std::string& token : defined)
    if (!used.count(token)) notUsed.push_back(token);
  std::sort(notDefined.begin(), notDefined.end(), utf16Less);
  std::sort(notUsed.begin(), notUsed.end(), utf16Less);
  base::Json extra = base::Json::object();
  extra["layers"] = files;
  extra["undefined"] = base::Json(notDefined);
  extra["unused"] = base::Json(notUsed);
  return extra;
}

// Data elements and the parameter that names their source (none for TimeData).
const std::vector<std::pair<std::string, std::string>>& dataElementSources() {
  static const std::vector<std::pair<std::string, std::string>> table{
      {"Records", "collection"}, {"JsonData", "src"}, {"Storage", "key"},
      {"HttpData", "url"},       {"FilterData", "from"}, {"TimeData", ""}};
  return table;
}

// The variables an element binds: its values written `@x`.
std::vector<std::string> boundVariableNames(const language::TovikElement& element) {
  std::vector<std::string> names;
  for (const auto& [key, value] : element.rawParams())
    if (value.isText() && value.asText().size() > 1 && value.asText()[0] == '@') names.push_back(value.asText().substr(1));
  // unique removes only neighbours, so the sort has to come first; a variable bound twice is then
  // listed once.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Gives the text that names an element's source, or nothing. An empty param, as for TimeData,
// means the element has no source to name.
std::optional<std::string> dataSourceText(const language::TovikElement& element, const std::string& param) {
  if (param.empty()) return std::nullopt;
  const language::TovikValue value = element.namedValue(param);
  // A parsed value wins; the raw parameters are searched only when there is none, and there the
  // first matching text decides.
  if (!value.isNone()) return language::tovikTextForm(value);
  for (const auto& [key, raw] : element.rawParams()) {
    if (!key.isText() || key.text() != param || !raw.isText()) continue;
    std::string text = raw.asText();
    // An expression in braces has no value before it runs.
    if (text.empty() || text.front() == '{' || text == "null") return std::nullopt;
    // Drops one pair of matching quotes, so 'cities' gives cities. The length test keeps a lone
    // quote character from counting as both ends.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
      text = text.substr(1, text.size() - 2);
    return text;
  }
  return std::nullopt;
}

// Filled in two passes: addDataSources for each document, then addDataUses once, because a
// document may read a variable that a later one publishes.
struct DataSurface {
  std::vector<base::Json> rows;
  OrderedTexts published;  // variable -> the data element that publishes it
  std::vector<std::pair<std::string, std::string>> documents;  // path, text
};

void addDataSources(DataSurface& surface, const std::string& file, const std::string& text) {
  const std::vector<std::string_view> lines = splitScannedLines(text);
  analysis::AnalysisResult parsed = analysis::AnalyzingParser::parse(text);
  for (const auto& [element, range] : parsed.elements()) {
    if (!element || !element->name) continue;
    const auto& table = dataElementSources();
    const auto entry = std::find_if(table.begin(), table.end(), [&](const auto& each) { return each.first == *element->name; });
    if (entry == table.end()) continue;
    const std::vector<std::string> outputs = boundVariableNames(*element);
    for (const std::string& name : outputs) {
      // A variable keeps one entry across the project; if Storage publishes it after Records did,
      // the entry says Storage.
      bool replaced = false;
      for (auto& [variable, from] : surface.published)
        if (variable == name) {
          from = *element->name;
          replaced = true;
        }
      if (!replaced) surface.published.emplace_back(name, *element->name);
    }
    const std::size_t index = static_cast<std::size_t>(range.start.line);
    base::Json row = base::Json::object();
    row["file"] = file;
    row["line"] = index + 1;
    row["kind"] = "source";
    row["name"] = *element->name;
    if (std::optional<std::string> source = dataSourceText(*element, entry->second)) row["source"] = *source;
    row["outputs"] = base::Json(outputs);
    row["text"] = index < lines.size() ? trimScanned(lines[index]) : std::string();
    surface.rows.push_back(std::move(row));
  }
}

// Finds reads and writes line by line by pattern, without the parser, so documents that failed to
// parse are covered too. One line can give several rows: storage.set(cities) is a write, and also
// a read of cities if some element publishes that name.
void addDataUses(DataSurface& surface) {
  static const base::JsRegex write = base::JsRegex::compile(R"(\b(records|storage)\.\w+\s*\()");
  // Parallel to published: index i here belongs to entry i there, so published must not change
  // while the lines are scanned.
  std::vector<std::pair<base::JsRegex, base::JsRegex>> patterns;
  for (const auto& [variable, from] : surface.published) {
    const std::string name = base::escapeRegExp(variable);
    // A read needs one of $, {, (, [ or white space before the name and a word boundary after it:
    // with cities published, $cities[0] matches, while allcities and $citiesCount do not.
    patterns.emplace_back(base::JsRegex::compile("[$\\{\\s(\\[]" + name + "\\b"), base::JsRegex::compile("@" + name + "\\b"));
  }
  for (const auto& [file, text] : surface.documents) {
    std::size_t number = 0;
    for (std::string_view line : splitScannedLines(text)) {
      ++number;
      if (trimScanned(line).rfind("//", 0) == 0) continue;
      if (write.test(line)) surface.rows.push_back({{"file", file}, {"line", number}, {"kind", "write"}, {"text", trimScanned(line)}});
      for (std::size_t i = 0; i < patterns.size(); ++i) {
        // A line that holds @cities binds the variable, so it is not counted as a read of it.
        if (!patterns[i].first.test(line) || patterns[i].second.test(line)) continue;
        surface.rows.push_back({{"file", file}, {"line", number}, {"kind", "read"}, {"name", surface.published[i].first},
                                {"from", surface.published[i].second}, {"text", trimScanned(line)}});
      }
    }
  }
}

// Without a schema the field is present but null, which the report prints as none.
base::Json dataExtra(bool hasSchema) {
  base::Json extra = base::Json::object();
  extra["schema"] = hasSchema ? base::Json("data/records/schema.tovik") : base::Json();
  return extra;
}

const std::vector<std::string>& styleParamKeys() {
  static const std::vector<std::string> keys{"fontSize", "color", "fontWeight", "fontStyle", "letterSpacing", "height"};
  return keys;
}

// A style block comes in two shapes: an element named #style, or one of kind object named style.
bool isStyleObject(const language::TovikElement& element) {
  if (!element.name) return false;
  return *element.name == "#style" || (element.kind() == language::TovikElementKind::object && *element.name == "style");
}

bool setsParam(const language::TovikElement& element, const std::string& key) {
  if (element.params.find(key)) return true;
  for (const auto& [raw, value] : element.rawParams())
    if (raw.isText() && raw.text() == key) return true;
  return false;
}

// The text an element shows: its first positional text, else its first named text that is no binding.
std::optional<std::string> shownText(const language::TovikElement& element) {
  for (const auto& value : element.positional)
    if (value.isText() && !value.asText().empty()) return value.asText();
  // Raw entries whose key is not text come before the named ones and are not filtered, so a
  // binding can be returned from here; resolveShownText then tells it apart.
  for (const auto& [key, value] : element.rawParams()) {
    if (key.isText() || !value.isText() || value.asText().empty()) continue;
    return value.asText();
  }
  for (const auto& [key, value] : element.params) {
    if (!value.isText() || value.asText().empty()) continue;
    const char first = value.asText().front();
    if (first != '$' && first != '@') return value.asText();
  }
  return std::nullopt;
}

// Sorts the text into i18n, binding or literal. It must not be empty, which shownText ensures.
// Save is a literal and resolves to itself, while Hi {name} is a binding with no value to show.
std::pair<std::string, std::optional<std::string>> resolveShownText(const std::string& text, const OrderedTexts& strings) {
  if (text.rfind("$strings.", 0) == 0) {
    // The prefix is 9 characters long, so $strings.title looks up title. A key the locale lacks
    // stays i18n, without a resolved text.
    const std::string* value = orderedTextOf(strings, text.substr(9));
    return {"i18n", value ? std::optional(*value) : std::nullopt};
  }
  if (text.front() == '$' || text.front() == '@' || text.find('{') != std::string::npos) return {"binding", std::nullopt};
  return {"literal", text};
}

// Goes from each style object up to its parent, the element that shows the text. A style whose
// owner shows none, or of which no parameter can be located, gives no row.
std::vector<base::Json> textStyleRows(const std::string& source, const OrderedTexts& strings) {
  std::vector<base::Json> rows;
  const analysis::AnalysisResult parsed = analysis::AnalyzingParser::parse(source);
  for (const auto& [element, range] : parsed.elements()) {
    if (!element || !isStyleObject(*element) || !element->parent) continue;
    const language::TovikElement& owner = *element->parent;
    const std::optional<std::string> text = shownText(owner);
    if (!text) continue;
    base::Json params = base::Json::array();
    const std::vector<std::int64_t> lineOffsets = parsed.paramLineOffsetsOf(*element);
    for (const std::string& key : styleParamKeys()) {
      if (!setsParam(*element, key)) continue;
      // A set parameter whose value cannot be located is left out, as the row is there to give
      // exact places. Located ones follow the order of styleParamKeys, not that of the source.
      const std::optional<analysis::ParamValueSpan> span =
          analysis::locateParamValueDeep(parsed.sourceMap(), source, range, lineOffsets, key);
      if (!span) continue;
      const analysis::SourceRange& value = span->valueRange;
      base::Json param = base::Json::object();
      param["key"] = key;
      // The offsets count UTF-16 units, so a byte substring would be cut in the wrong place after
      // non-ASCII text: a Cyrillic letter is one unit but two bytes.
      param["value"] = base::utf16Substring(source, static_cast<std::size_t>(value.start.offset),
                                            static_cast<std::size_t>(value.end.offset));
      param["line"] = value.start.line + 1;
      param["column"] = value.start.column + 1;
      param["endColumn"] = value.end.column + 1;
      params.push_back(std::move(param));
    }
    if (params.empty()) continue;
    // The row points at the owner; the start of the style itself is only the fallback when the
    // owner has no known range.
    analysis::SourceLocation at = range.start;
    if (const std::optional<analysis::SourceRange> ownerRange = parsed.rangeOfElement(owner)) at = ownerRange->start;
    const auto [contentKind, resolved] = resolveShownText(*text, strings);
    base::Json row = base::Json::object();
    row["kind"] = "text";
    row["name"] = "Text";
    row["text"] = *text;
    row["contentKind"] = contentKind;
    if (resolved) row["resolved"] = *resolved;
    row["line"] = at.line + 1;
    row["column"] = at.column + 1;
    row["params"] = std::move(params);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string categoryError() {
  std::string names;
  for (const std::string& name : lensCategories()) names += (names.empty() ? "" : ", ") + name;
  return "tovik_lens: `category` must be one of " + names + ".";
}

std::string refsTooBroad(const std::string& query) {
  return "tovik_lens refs: `" + query +
         "` is too broad to close over. Pass the actual identifier, route or value (e.g. `citySochi`, `/create`). To "
         "find ONE place to edit use `tovik_locate`; for the whole navigation surface use `category: navigation`.";
}

}  // namespace

base::Json LensTool::definition() const {
  base::Json properties = base::Json::object();
  properties["category"] = stringProperty("Which lens to build.");
  properties["category"]["enum"] = base::Json(lensCategories());
  properties["path"] = stringProperty("For `text-style`: the .tovik file (project-relative).");
  properties["content"] = stringProperty("For `text-style`: raw TOVIK source (alt to path).");
  properties["query"] = stringProperty("For `refs`: the identifier/route/value to close over.");
  return toolDefinition(
      name(),
      "Build a LENS — a deterministic located sub-tree of the project filtered to one concern, with exact "
      "file:line:col — so you ground a visible element to code without reading the whole project. "
      "`text-style`: a file's Text elements with the value spans of their #style; pass `path` or `content`. "
      "`navigation`: the whole project's navigation surface: routes, navigation bar, the route-to-tab map and "
      "navigator.show targets. `data`: the whole project's data surface: every Records, Storage, JsonData and "
      "HttpData source, the variables each one publishes, every place those are read, every write through records "
      "or storage, and whether a records schema exists; start here before touching data instead of reading files. "
      "`strings`: every $strings.key and strings.t(\"key\") use crossed with what each data/strings/*.arb holds: "
      "which locale misses which key, which key no catalogue declares, which key nothing reads; a missing key "
      "renders as the key itself, so this matrix is the only complete answer. `theme`: every $theme.token use "
      "crossed with the layers under data/theme/: which layer defines each token, which is the one to edit (a "
      "brand kit materialises tokens into a consumer layer, so a value changed in the wrong place is overwritten "
      "at the next apply), plus tokens that no layer defines (they render as nothing) and tokens that nothing "
      "reads. `refs`: reference closure, for renaming or removing something when every site must change: every "
      "place where `query` is mentioned across files, each classified as route, navigate, route-tab-map, "
      "tab-label or macro-or-var and marked proven, or as other and marked as an unproven co-occurrence; to find "
      "the one place for a single edit, use tovik_locate instead. The answer is Markdown: a table of located nodes "
      "and a section per cross-cutting finding, with the full payload {lens, count, "
      "nodes:[{file,line,column,kind,name,text,params?,note?}]} in a fenced json block at the end, to be read for "
      "exact value spans. `refs` is capped at 24 nodes and then reports truncated and total.",
      objectSchema(properties, {"category"}));
}

base::Future<base::Json> LensTool::call(const base::Json& args) { return lens_(args); }

// Takes args by value, so the coroutine's frame owns a copy that outlasts the caller's reference
// across each co_await.
base::Future<base::Json> LensTool::lens_(base::Json args) {
  const std::string category = trimScanned(stringArgumentOr(args, "category"));
  const auto& known = lensCategories();
  if (std::find(known.begin(), known.end(), category) == known.end()) co_return mdErrorResult(categoryError());
  const std::string root = projectRoot(workspace(), contentProvider());
  std::vector<base::Json> rows;

  if (category == "refs") {
    const std::string query = trimScanned(stringArgumentOr(args, "query"));
    if (query.empty())
      co_return mdErrorResult("tovik_lens refs: `query` is required (the identifier/route/value to close over).");
    // Length is in UTF-16 units, so a two-letter Cyrillic word is refused just like ab, though it
    // takes four bytes.
    if (base::utf16Length(query) < 3) co_return mdErrorResult(refsTooBroad(query));
    // Only the scan uses the lower-cased term; the payload repeats the query in its own letter
    // case.
    const std::string term = base::toLowerCase(query);
    for (const std::string& path : co_await projectTovikFiles(root, contentProvider())) {
      const std::optional<std::string> text = co_await readProjectFile(path, contentProvider());
      if (!text) continue;
      for (const SourceHit& hit : scanSource(*text, term, lensRelative(root, path), true))
        rows.push_back(refRow(hit, refKind(trimScanned(hit.lineText)), std::nullopt));
    }
    for (const StringsCatalog& catalog : co_await loadStringsCatalogs(root, contentProvider()))
      for (const SourceHit& hit : scanSource(catalog.source, term, catalog.file, true))
        rows.push_back(refRow(hit, "string-catalog", std::nullopt));
    for (const ThemeLayer& layer : co_await loadThemeLayers(root, contentProvider()))
      for (const SourceHit& hit : scanSource(layer.source, term, layer.file, true))
        rows.push_back(refRow(hit, "theme-layer", layer.layer));
    sortLensRows(rows);
    // Moves the rows of kind other to the back. Being stable, it keeps the file and line order
    // within both groups, so it has to follow sortLensRows.
    std::stable_sort(rows.begin(), rows.end(), [](const base::Json& a, const base::Json& b) {
      return (a["kind"] == "other") < (b["kind"] == "other");
    });
    // Taken before the cut, which drops from the back: of 20 proven and 10 other rows, the 20 and
    // the first 4 others stay, and total says 30.
    const std::size_t total = rows.size();
    if (rows.size() > kRefsRows) rows.resize(kRefsRows);
    co_return lensResult("refs", std::move(rows), refsExtra(query, total));
  }

  if (category == "navigation") {
    for (const std::string& path : co_await projectTovikFiles(root, contentProvider())) {
      const std::optional<std::string> text = co_await readProjectFile(path, contentProvider());
      if (!text) continue;
      for (base::Json& row : navigationRowsOf(lensRelative(root, path), *text)) rows.push_back(std::move(row));
    }
    sortLensRows(rows);
    co_return lensResult("navigation", std::move(rows));
  }

  if (category == "strings") {
    std::set<std::string> used;
    for (const std::string& path : co_await projectTovikFiles(root, contentProvider())) {
      const std::optional<std::string> text = co_await readProjectFile(path, contentProvider());
      if (!text) continue;
      for (const StringKeyUse& use : scanStringKeyUses(*text, lensRelative(root, path))) {
        used.insert(use.name);
        base::Json row = keyedRow(use);
        row["text"] = use.text;
        rows.push_back(std::move(row));
      }
    }
    std::vector<std::pair<std::string, OrderedTexts>> locales;
    for (StringsCatalog& catalog : co_await loadStringsCatalogs(root, contentProvider())) {
      auto same = std::find_if(locales.begin(), locales.end(), [&](const auto& each) { return each.first == catalog.locale; });
      // A second catalogue for the same locale replaces the entries of the first as a whole; the
      // keys are not merged.
      if (same != locales.end()) {
        same->second = std::move(catalog.entries);
      } else {
        locales.emplace_back(catalog.locale, std::move(catalog.entries));
      }
    }
    sortLensRows(rows);
    co_return lensResult("strings", std::move(rows), stringsExtra(locales, used));
  }

  if (category == "theme") {
    const std::vector<ThemeLayer> layers = co_await loadThemeLayers(root, contentProvider());
    std::set<std::string> used;
    for (const std::string& path : co_await projectTovikFiles(root, contentProvider())) {
      const std::optional<std::string> text = co_await readProjectFile(path, contentProvider());
      if (!text) continue;
      for (const ThemeTokenUse& use : scanThemeTokenUses(*text, lensRelative(root, path))) {
        // The set takes the hoisted name, while the row keeps the name as scanned.
        used.insert(hoistThemeToken(use.name));
        rows.push_back(themeRow(use, layers));
      }
    }
    sortLensRows(rows);
    co_return lensResult("theme", std::move(rows), themeExtra(layers, used));
  }

  if (category == "data") {
    DataSurface surface;
    for (const std::string& path : co_await projectTovikFiles(root, contentProvider())) {
      std::optional<std::string> text = co_await readProjectFile(path, contentProvider());
      if (!text) continue;
      const std::string file = lensRelative(root, path);
      try {
        addDataSources(surface, file, *text);
      } catch (const std::exception&) {
        // A document the parser cannot read publishes nothing; its lines are still read.
      }
      // The text is moved away here, so this must stay after addDataSources, which still reads it.
      surface.documents.emplace_back(file, std::move(*text));
    }
    addDataUses(surface);
    sortLensRows(surface.rows);
    const bool hasSchema = (co_await readProjectFile(root + "/data/records/schema.tovik", contentProvider())).has_value();
    co_return lensResult("data", std::move(surface.rows), dataExtra(hasSchema));
  }

  // text-style: one document's styled texts, from `content` or the file at `path`.
  std::optional<std::string> source;
  // Given both, content wins over path. It is not trimmed, since removing leading blank lines
  // would shift the reported positions.
  if (const std::string content = stringArgumentOr(args, "content"); !content.empty()) {
    source = content;
  } else if (const std::string path = trimScanned(stringArgumentOr(args, "path")); !path.empty()) {
    // A path that does not resolve or cannot be read leaves source empty and ends in the same
    // error as no argument at all.
    if (const std::optional<std::string> resolved = co_await resolveProjectFile(path, root, contentProvider()))
      source = co_await readProjectFile(*resolved, contentProvider());
  }
  if (!source) co_return mdErrorResult("tovik_lens text-style: pass `path` (a project .tovik file) or `content`.");
  std::string locale = trimScanned(stringArgumentOr(args, "locale", "en"));
  OrderedTexts strings;
  // The first catalogue of the locale is used. Without a match strings stays empty, and texts that
  // start with $strings. are reported without a resolved value.
  for (StringsCatalog& catalog : co_await loadStringsCatalogs(root, contentProvider()))
    if (catalog.locale == locale) {
      strings = std::move(catalog.entries);
      break;
    }
  co_return lensResult("text-style", textStyleRows(*source, strings));
}

}  // namespace tovik::agent_tools
