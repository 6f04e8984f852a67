/*
 * Collects the theme tokens and string keys a project offers and words them for the system prompt.
 * The loader reads the JSON files in data/theme and the .arb files in data/strings, gathering
 * names in sets that remove duplicates and sort them. renderVocabulary then lists them, cutting
 * long lists short. Files that can't be read or parsed are passed over, so a damaged one costs
 * only its own names.
 */
#include "agents/http/project_vocabulary.h"

#include <set>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

// These are offered for any named project folder, even one without theme files.
constexpr const char* kBuiltInTokens[] = {
    "accent", "accentPressed", "accentSoft", "backgroundActive", "backgroundElevated", "backgroundHover",
    "backgroundPage", "backgroundSurface", "border", "borderFocus", "borderSoft", "error", "errorPressed",
    "errorSoft", "gradPrimaryFrom", "gradPrimaryTo", "heroBorder", "heroCard", "heroMuted", "icon", "iconMuted",
    "onAccent", "onPrimary", "primary", "primaryPressed", "primarySoft", "primaryUnfocused", "proBackground",
    "proBorder", "proText", "scrim", "shadowFocus", "shadowLift", "shadowPop", "success", "successSoft",
    "textFaint", "textMuted", "textPrimary", "textSecondary", "warning", "warningPressed", "warningSoft"};
// Applies to each of the two lists separately.
constexpr std::size_t kMostListed = 80;

// The decoded objects of the folder's files with this extension, in path order.
std::vector<base::Json> objectsIn(const std::string& folder, const std::string& extension) {
  std::vector<base::Json> objects;
  if (!base::isDirectory(folder)) return objects;
  std::vector<base::DirectoryEntry> entries;
  try {
    entries = base::listDirectory(folder);
  } catch (const std::exception&) {
    return objects;
  }
  // The name must be longer than the extension, which keeps the subtraction from wrapping around
  // and also excludes a file called just ".json".
  for (const base::DirectoryEntry& entry : entries) {
    if (entry.type != base::FileType::file || entry.path.size() <= extension.size() ||
        entry.path.compare(entry.path.size() - extension.size(), extension.size(), extension) != 0)
      continue;
    // The handler sits inside the loop so that one failing file doesn't end the reading of the
    // others.
    try {
      std::optional<base::Json> parsed = base::tryParseJson(base::readFile(base::joinPath(folder, entry.path)));
      if (parsed && parsed->is_object()) objects.push_back(std::move(*parsed));
    } catch (const std::exception&) {
      // An unreadable file contributes nothing.
    }
  }
  return objects;
}

// With 80 names the list is complete and has no tail; with 81 the first 80 appear, followed by the
// total of 81.
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < kMostListed; ++i) text += (i > 0 ? ", " : "") + names[i];
  if (names.size() > kMostListed)
    text += ", … (" + std::to_string(names.size()) + " total — `tovik_tokens` lists them all)";
  return text;
}

}  // namespace

ProjectVocabulary defaultVocabularyLoader(const std::optional<std::string>& projectFolder) {
  if (!projectFolder || projectFolder->empty()) return {};
  std::set<std::string> tokens(std::begin(kBuiltInTokens), std::end(kBuiltInTokens));
  const std::string data = base::joinPath(*projectFolder, "data");
  // Names come from two places in a theme: the keys of "colors" and the top-level keys with plain
  // values. So {"radius": 8, "colors": {"brand": "#fff"}} adds "radius" and "brand", but not
  // "colors".
  for (const base::Json& theme : objectsIn(base::joinPath(data, "theme"), ".json")) {
    if (auto colors = theme.find("colors"); colors != theme.end() && colors->is_object()) {
      for (auto item = colors->begin(); item != colors->end(); ++item) tokens.insert(item.key());
    }
    for (auto item = theme.begin(); item != theme.end(); ++item) {
      if (!item->is_object() && !item->is_array()) tokens.insert(item.key());
    }
  }
  std::set<std::string> keys;
  for (const base::Json& strings : objectsIn(base::joinPath(data, "strings"), ".arb")) {
    for (auto item = strings.begin(); item != strings.end(); ++item) {
      // In .arb files keys beginning with "@" hold metadata, not strings; rfind with position 0
      // tests just the first character.
      if (item.key().rfind('@', 0) != 0) keys.insert(item.key());
    }
  }
  // The order is by byte value, so capitals come before small letters. It decides which names
  // survive the cut in the listing.
  return {{tokens.begin(), tokens.end()}, {keys.begin(), keys.end()}};
}

std::string renderVocabulary(const ProjectVocabulary& vocabulary) {
  if (vocabulary.isEmpty()) return "";
  std::string text = "This project makes these available in EVERY `.tovik` file, with no import and no declaration:\n";
  // The check also protects front(), which is undefined on an empty vector.
  if (!vocabulary.themeTokens.empty())
    text += "\n- `$theme.<token>` (e.g. `$theme." + vocabulary.themeTokens.front() + "`) — " +
            listed(vocabulary.themeTokens) + "\n";
  if (!vocabulary.stringKeys.empty())
    text += "\n- `$strings.<key>` (e.g. `$strings." + vocabulary.stringKeys.front() + "`) — " +
            listed(vocabulary.stringKeys) + "\n";
  // Ends without a newline; buildDeepSeekSystemPrompt adds the separation.
  text += "\nUse these names as written; do not invent a token or a key that is not listed. For a token's\n"
          "actual value call `tovik_tokens` when it is available.";
  return text;
}

}  // namespace tovik::agents
