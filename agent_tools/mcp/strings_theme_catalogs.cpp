/*
 * Loads a project's strings and theme files into flat, ordered lists of key and text, notes the
 * line where each key stands, and finds the uses of those keys in document source. Both loaders
 * resolve a path, read it, decode the JSON and then search the same raw text for line numbers.
 * That search works on text lines and not on the parsed JSON, so a key gets a line only where its
 * member comes first on one. The two use scanners share one line-by-line walk and differ only in
 * their patterns.
 */
#include "agent_tools/mcp/strings_theme_catalogs.h"

#include <algorithm>

#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/source_scanning.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/regex/js_regex.h"
#include "base/text/utf8.h"

namespace tovik::agent_tools {
namespace {

// Top-level names whose objects are walked into dotted tokens. An object under a name outside this
// set yields no tokens, and "colors" is handled apart by themeTokens although it is listed here.
const std::set<std::string>& themeGroupKeys() {
  static const std::set<std::string> keys{"colors",     "typography", "textStyle",  "spacing",
                                          "radii",      "shadows",    "gradients",  "material",
                                          "cupertino",  "brightness", "breakpoints", "responsive"};
  return keys;
}

// Strings come back bare, without JSON quotes; other values keep their JSON spelling, so the
// number 16 gives "16" and true gives "true".
std::string themeValueText(const base::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return base::writeCompactJson(value);
}

// A linear search keeps file order, which a map would lose. A replaced text stays at its first
// position; with replace false the earlier text wins.
void setOrderedText(OrderedTexts& texts, const std::string& key, std::string value, bool replace) {
  for (auto& [existing, text] : texts) {
    if (existing != key) continue;
    if (replace) text = std::move(value);
    return;
  }
  texts.emplace_back(key, std::move(value));
}

// Recursion joins the keys with dots: {"body": {"size": 16}} under the prefix "typography." gives
// "typography.body.size" = "16". Arrays are skipped, and an empty object adds nothing.
void walkThemeGroup(const base::Json& object, const std::string& prefix, OrderedTexts& out) {
  for (const auto& [key, value] : object.items()) {
    const std::string path = prefix + key;
    if (value.is_object()) {
      walkThemeGroup(value, path + ".", out);
    } else if (!value.is_array()) {
      setOrderedText(out, path, themeValueText(value), true);
    }
  }
}

std::string leafOf(const std::string& token) {
  const std::size_t dot = token.rfind('.');
  return dot == std::string::npos ? token : token.substr(dot + 1);
}

// A nested file shows only the last part of a path on its line, so "typography.body.size" is
// looked up as "size". Tokens that end in the same leaf share that leaf's first line, and a leaf
// without a line leaves its token out of the map.
std::map<std::string, int> tokenLines(std::string_view json, const OrderedTexts& values) {
  std::set<std::string> leaves;
  for (const auto& [token, value] : values) leaves.insert(leafOf(token));
  const std::map<std::string, int> lines = keyLines(json, leaves);
  std::map<std::string, int> out;
  for (const auto& [token, value] : values)
    if (const auto found = lines.find(leafOf(token)); found != lines.end()) out[token] = found->second;
  return out;
}

std::vector<KeyedUse> scanKeyed(std::string_view source, const std::string& file,
                                const std::vector<const base::JsRegex*>& patterns) {
  std::vector<KeyedUse> uses;
  int number = 0;
  for (std::string_view line : splitScannedLines(source)) {
    ++number;
    std::vector<KeyedUse> onLine;
    for (const base::JsRegex* pattern : patterns) {
      for (const base::JsMatch& match : pattern->matchAll(line)) {
        // The match index counts UTF-16 units, as isInComment expects; adding 1 below turns it
        // into a column from 1.
        if (isInComment(line, match.index())) continue;
        onLine.push_back({file, number, static_cast<int>(match.index() + 1), match.group(1).value_or(""), trimScanned(line)});
      }
    }
    // Matches arrive grouped by pattern, so with two patterns the line must be sorted to read from
    // left to right.
    std::stable_sort(onLine.begin(), onLine.end(), [](const KeyedUse& a, const KeyedUse& b) { return a.column < b.column; });
    uses.insert(uses.end(), onLine.begin(), onLine.end());
  }
  return uses;
}

}  // namespace

const std::string* orderedTextOf(const OrderedTexts& texts, const std::string& key) {
  for (const auto& [existing, text] : texts)
    if (existing == key) return &text;
  return nullptr;
}

// The exact path goes first, so a token stored with its full name wins. "colors.primary" then
// falls back to "primary", the form under which themeTokens stores colours.
std::optional<std::string> ThemeLayer::valueOf(const std::string& token) const {
  if (const std::string* value = orderedTextOf(values, token)) return *value;
  if (const std::string* value = orderedTextOf(values, hoistThemeToken(token))) return *value;
  return std::nullopt;
}

// An escaped character is consumed as a pair, so \" does not end the name. The name stays as
// written in the file: a key spelled with an escape will not equal its decoded form.
std::optional<std::string> firstMemberName(std::string_view line) {
  static const base::JsRegex member = base::JsRegex::compile(R"re("((?:[^"\\]|\\.)*)"\s*:)re");
  const std::optional<base::JsMatch> found = member.exec(line);
  if (!found) return std::nullopt;
  return found->group(1);
}

std::map<std::string, int> keyLines(std::string_view json, const std::set<std::string>& wanted) {
  std::map<std::string, int> lines;
  int number = 0;
  for (std::string_view line : splitScannedLines(json)) {
    // Stops once each wanted key has its line; an empty wanted set reads nothing.
    if (lines.size() >= wanted.size()) break;
    ++number;
    const std::optional<std::string> name = firstMemberName(line);
    if (name && wanted.count(*name) && !lines.count(*name)) lines[*name] = number;
  }
  return lines;
}

// Colours go in first and without their prefix, so {"colors": {"primary": "#fff"}} gives the token
// "primary". This order lets the later scalars yield to them.
OrderedTexts themeTokens(const base::Json& document) {
  OrderedTexts tokens;
  if (!document.is_object()) return tokens;
  if (const auto colors = document.find("colors"); colors != document.end() && colors->is_object())
    for (const auto& [key, value] : colors->items())
      if (!value.is_object() && !value.is_array()) setOrderedText(tokens, key, themeValueText(value), true);
  for (const auto& [key, value] : document.items()) {
    if (key == "colors" || value.is_array()) continue;
    const bool group = themeGroupKeys().count(key) > 0;
    if (value.is_object()) {
      // Scalars directly under a group name, such as "spacing": 8, give no token; only the objects
      // there are walked.
      if (group) walkThemeGroup(value, key + ".", tokens);
    } else if (!group) {
      // A top-level scalar never overrides a hoisted colour of the same name.
      setOrderedText(tokens, key, themeValueText(value), false);
    }
  }
  return tokens;
}

std::string hoistThemeToken(const std::string& token) {
  return token.rfind("colors.", 0) == 0 ? token.substr(7) : token;
}

// Finds $strings.title as well as strings.t("title") with either quote style; both report the bare
// key. A call must have its opening bracket and key on one line to be found.
std::vector<StringKeyUse> scanStringKeyUses(std::string_view source, const std::string& file) {
  static const base::JsRegex read = base::JsRegex::compile(R"(\$strings\.([A-Za-z_]\w*))");
  static const base::JsRegex call = base::JsRegex::compile(R"re(strings\.t\(\s*["']([^"']+)["'])re");
  return scanKeyed(source, file, {&read, &call});
}

// Takes the whole dotted path after $theme, so $theme.colors.primary reports "colors.primary",
// which ThemeLayer::valueOf can resolve. A trailing dot is left out.
std::vector<ThemeTokenUse> scanThemeTokenUses(std::string_view source, const std::string& file) {
  static const base::JsRegex token = base::JsRegex::compile(R"(\$theme\.([A-Za-z_]\w*(?:\.[A-Za-z_]\w*)*))");
  return scanKeyed(source, file, {&token});
}

// The parameters are taken by value because the coroutine goes on using them after it suspends,
// when a caller's own objects may be gone.
base::Future<std::vector<StringsCatalog>> loadStringsCatalogs(std::string root, std::shared_ptr<TovikContentProvider> provider) {
  std::vector<StringsCatalog> catalogs;
  for (const std::string& path : projectDataFiles(root, "data/strings", ".arb")) {
    StringsCatalog catalog;
    catalog.file = path;
    std::replace(catalog.file.begin(), catalog.file.end(), '\\', '/');
    const std::string name = base::fileName(catalog.file);
    // The locale is the file name up to its last dot: "en.arb" gives "en".
    catalog.locale = name.substr(0, name.rfind('.'));
    std::optional<std::string> text;
    // A file that cannot be resolved or read still yields a catalogue with its name and locale,
    // but with no entries.
    if (std::optional<std::string> resolved = co_await resolveProjectFile(path, root, provider))
      text = co_await readProjectFile(*resolved, provider);
    if (text) {
      if (std::optional<base::Json> decoded = base::tryParseJson(*text); decoded && decoded->is_object())
        for (const auto& [key, value] : decoded->items())
          if (key.rfind('@', 0) != 0 && value.is_string()) catalog.entries.emplace_back(key, value.get<std::string>());
      std::set<std::string> keys;
      for (const auto& [key, value] : catalog.entries) keys.insert(key);
      // The lines must be found before the text is moved into the catalogue.
      catalog.lines = keyLines(*text, keys);
      catalog.source = std::move(*text);
    }
    catalogs.push_back(std::move(catalog));
  }
  co_return catalogs;
}

base::Future<std::vector<ThemeLayer>> loadThemeLayers(std::string root, std::shared_ptr<TovikContentProvider> provider) {
  std::vector<ThemeLayer> layers;
  for (const std::string& path : projectDataFilesDeep(root)) {
    if (path.rfind("data/theme/", 0) != 0) continue;
    ThemeLayer layer;
    layer.file = path;
    // Only files directly in the brandkit folder count as "kit"; one in a deeper folder is a
    // "project" layer.
    layer.layer = base::parentPath(path) == "data/theme/brandkit" ? "kit" : "project";
    std::optional<std::string> text;
    if (std::optional<std::string> resolved = co_await resolveProjectFile(path, root, provider))
      text = co_await readProjectFile(*resolved, provider);
    if (text) {
      // Text that does not decode to an object leaves the values and lines empty, yet the layer
      // keeps its source.
      if (std::optional<base::Json> decoded = base::tryParseJson(*text); decoded && decoded->is_object())
        layer.values = themeTokens(*decoded);
      layer.lines = tokenLines(*text, layer.values);
      layer.source = std::move(*text);
    }
    layers.push_back(std::move(layer));
  }
  co_return layers;
}

}  // namespace tovik::agent_tools
