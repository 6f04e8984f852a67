/*
 * Builds the merged theme catalogue of a mode and changes single tokens in the project's layer
 * file. A read resolves the layer paths, loads both texts, merges kit and then project over the
 * base document, and hands the catalogue the leaves of each layer text. A write resolves the same
 * paths, loads the target as a JSON tree, changes that tree in memory and writes it back whole.
 * The base document alone decides which kind of value a token takes. Refusals leave before
 * anything is written, so the order of check, change and write matters.
 */
#include "editor/services/design_system/theme_token_editor.h"

#include <cerrno>

#include "base/files/file_error.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "base/regex/js_regex.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/design_system/build_theme_catalog.h"
#include "editor/services/design_system/theme_layer_leaves.h"
#include "editor_ui/l10n/editor_check_texts.h"
#include "language/values/tovik_json.h"
#include "language/values/tovik_value.h"

namespace tovik::editor {
namespace {

// Text of nothing but whitespace gives "". Without that early return, substr would get npos as its
// start and throw.
std::string themeTokenTrimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

// Exactly six or eight hex digits after the "#" pass: "#1A2B3C" and "#FF1A2B3C" do, "#FFF" and
// "1A2B3C" do not.
bool isThemeColorText(const std::string& text) {
  static const base::JsRegex kColor = base::JsRegex::compile("^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$");
  return kColor.test(text);
}

// A path with n dots gives n + 1 segments, empty ones included: "a..b" gives "a", "", "b", and ""
// gives one empty segment. The result is thus never empty, which removeThemeToken and
// putThemeToken rely on when they index it.
std::vector<std::string> themeTokenSegments(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    segments.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return segments;
    start = dot + 1;
  }
}

// The value at the path in the mode's base document; none when any segment is missing.
std::optional<language::TovikValue> baseThemeValueAt(const language::TovikMapPtr& document,
                                                     const std::vector<std::string>& segments) {
  if (!document) return std::nullopt;
  language::TovikValue node(document);
  for (const std::string& segment : segments) {
    // The path may run on past a leaf, as in "a.b.c" where "a.b" is a number; that counts as
    // missing.
    if (!node.isMap() || !node.asMap()) return std::nullopt;
    const language::TovikValue* next = node.asMap()->find(language::TovikValue(segment));
    if (!next) return std::nullopt;
    node = *next;
  }
  return node;
}

// The pattern has to match first, since stoll and stod would accept "12px" by reading just its
// leading digits.
std::optional<base::Json> themeTokenNumber(const std::string& text) {
  static const base::JsRegex kNumber = base::JsRegex::compile(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)");
  if (!kNumber.test(text)) return std::nullopt;
  try {
    // With neither point nor exponent the text is a whole number and stays an integer: "12"
    // becomes 12, while "12.0" and "1e3" become floating-point values.
    if (text.find_first_of(".eE") == std::string::npos) return base::Json(std::stoll(text));
    return base::Json(std::stod(text));
  } catch (...) {
    // Digits that match the pattern can still be out of range: "99999999999999999999" does not fit
    // a long long, so stoll throws and the text counts as no number.
    return std::nullopt;
  }
}

// Either value is set and error is empty, or value is none and error holds the message to show.
// Callers decide by value.
struct CheckedThemeValue {
  std::optional<base::Json> value;
  std::string error;
};

// Chooses the kind in a fixed order: colour, then number, then plain text. The raw input is judged
// after trimming, and the trimmed form is also what the messages quote.
CheckedThemeValue checkThemeTokenValue(const std::string& raw, const language::TovikMapPtr& baseDocument,
                                       const std::string& path) {
  const std::string trimmed = themeTokenTrimmed(raw);
  const std::optional<language::TovikValue> base = baseThemeValueAt(baseDocument, themeTokenSegments(path));
  const bool baseIsColor = base && isThemeColorText(language::tovikTextForm(*base));
  // A path under "colors." must take a colour even if the base has nothing there; elsewhere a
  // colour is required only where the base value itself reads as one.
  if (!path.starts_with("colors.") && !baseIsColor) {
    if (base && base->isNumber()) {
      std::optional<base::Json> number = themeTokenNumber(trimmed);
      if (!number) return {std::nullopt, editor_ui::editorCheckTexts().notANumber + trimmed};
      return {std::move(number), {}};
    }
    // A token that the base lacks, or holds as something other than a number, is stored as text:
    // "8" stays the string "8" here, but becomes the number 8 over a numeric base.
    return {base::Json(trimmed), {}};
  }
  // The "#" may be left out: "1a2b3c" becomes "#1a2b3c" and is stored as "#1A2B3C".
  std::string color = trimmed.starts_with("#") ? trimmed : "#" + trimmed;
  if (!isThemeColorText(color)) return {std::nullopt, editor_ui::editorCheckTexts().notAColour + trimmed};
  // toupper is undefined for negative char values, hence the cast to unsigned char; the "#" and
  // the digits pass through unchanged.
  for (char& c : color) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return {base::Json(color), {}};
}

// Removes the token at the segments; false when there was none. A group left empty goes too.
bool removeThemeToken(base::Json& tree, const std::vector<std::string>& segments, std::size_t from) {
  const std::string& key = segments[from];
  // At the last segment the erase count tells whether the token existed, and that answer travels
  // back up through every level.
  if (from + 1 == segments.size()) return tree.erase(key) > 0;
  const auto found = tree.find(key);
  if (found == tree.end() || !found->is_object()) return false;
  // The nested removal works on a copy, which goes back only after it succeeded, so a false result
  // leaves the tree as it was.
  base::Json copy = *found;
  if (!removeThemeToken(copy, segments, from + 1)) return false;
  // This runs at each level on the way back: removing "a.b.c" where c is the sole entry empties b,
  // which then empties a, so "a" itself disappears from the tree.
  if (copy.empty()) {
    tree.erase(key);
  } else {
    tree[key] = std::move(copy);
  }
  return true;
}

// Walks down to the group that holds the last segment, making groups on the way. Needs at least
// one segment, because it uses back().
void putThemeToken(base::Json& tree, const std::vector<std::string>& segments, base::Json value) {
  base::Json* node = &tree;
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    base::Json& next = (*node)[segments[i]];
    // A missing key and a key holding a plain value are treated alike: putting 1 at "a.b" into
    // {"a": 5} gives {"a": {"b": 1}}.
    if (!next.is_object()) next = base::Json::object();
    node = &next;
  }
  (*node)[segments.back()] = std::move(value);
}

// Null stands for an absent text only. Text that is broken JSON or no map gives an empty map,
// which adds nothing when merged.
language::TovikMapPtr decodedThemeLayer(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  const language::TovikJsonResult decoded = language::tovikJsonDecode(*text);
  if (decoded.ok && decoded.value.isMap() && decoded.value.asMap()) return decoded.value.asMap();
  return std::make_shared<language::TovikMap>();
}

}  // namespace

ThemeTokenEditor::ThemeTokenEditor(std::shared_ptr<LocalEditorFileSystem> files, std::string projectRoot,
                                   render::TovikThemeDocuments baseDocuments, ThemeLayerPathsOf layerPaths)
    : files_(std::move(files)),
      projectRoot_(std::move(projectRoot)),
      baseDocuments_(std::move(baseDocuments)),
      layerPaths_(std::move(layerPaths)) {}

// The try block spans both awaits, so a file that vanishes between the existence check and the
// read also ends as none.
base::Future<std::optional<std::string>> ThemeTokenEditor::readLayer(std::optional<std::string> path) const {
  if (!path) co_return std::nullopt;
  try {
    base::Future<bool> present = files_->exists(*path);
    if (!co_await present) co_return std::nullopt;
    base::Future<std::string> text = files_->readFile(*path);
    co_return co_await text;
  } catch (...) {
    co_return std::nullopt;
  }
}

base::Future<analysis::TovikThemeCatalog> ThemeTokenEditor::readMode(std::string mode) const {
  base::Future<ThemeLayerPaths> resolving = layerPaths_(mode);
  const ThemeLayerPaths paths = co_await resolving;
  base::Future<std::optional<std::string>> projectRead = readLayer(paths.projectPath);
  const std::optional<std::string> projectText = co_await projectRead;
  base::Future<std::optional<std::string>> kitRead = readLayer(paths.kitPath);
  const std::optional<std::string> kitText = co_await kitRead;

  const language::TovikMapPtr* base = baseDocuments_.find(mode);
  // The erases further down change merged in place, so it must not be the very map that
  // baseDocuments_ holds. A mode without a base document starts from an empty map.
  language::TovikMapPtr merged = render::TovikThemeController::deepMerge(base ? *base : nullptr, nullptr);
  if (!merged) merged = std::make_shared<language::TovikMap>();
  // The merge order sets the precedence: kit over base, then project over both.
  if (kitText) merged = render::TovikThemeController::deepMerge(merged, decodedThemeLayer(kitText));
  if (projectText) merged = render::TovikThemeController::deepMerge(merged, decodedThemeLayer(projectText));
  // These keys describe the layer and are left out of the leaf sets too; kept here, they would
  // reach the catalogue as tokens.
  merged->erase(language::TovikValue("brightness"));
  merged->erase(language::TovikValue("mode"));
  // The leaf sets come from the separate texts because the merged map no longer shows which layer
  // a value came from.
  co_return buildThemeCatalog(language::TovikValue(merged),
                              kitText ? themeLayerLeaves(*kitText) : std::set<std::string>{},
                              projectText ? themeLayerLeaves(*projectText) : std::set<std::string>{});
}

// Modes are read one after the other, so the result keeps their order, and a mode named twice gets
// two entries.
base::Future<ThemeCatalogsByMode> ThemeTokenEditor::read(std::vector<std::string> modes) const {
  ThemeCatalogsByMode catalogs;
  for (const std::string& mode : modes) {
    base::Future<analysis::TovikThemeCatalog> reading = readMode(mode);
    analysis::TovikThemeCatalog catalog = co_await reading;
    catalogs.emplace_back(mode, std::move(catalog));
  }
  co_return catalogs;
}

base::Future<std::optional<std::string>> ThemeTokenEditor::write(std::string mode, std::string path,
                                                                 std::optional<std::string> value) const {
  base::Future<ThemeLayerPaths> resolving = layerPaths_(mode);
  const ThemeLayerPaths paths = co_await resolving;
  // Without a project path the file is derived from the mode: root "/p" and mode "dark" give
  // "/p/data/theme/dark.json".
  const std::string target = paths.projectPath.value_or(projectRoot_ + "/data/theme/" + mode + ".json");
  // Both the mode pasted into the path and a path from layerPaths_ could lead elsewhere, so this
  // check precedes the first file access.
  if (!base::isInsideRoot(projectRoot_, target))
    throw base::FileError("write", target, EACCES, "the theme file lies outside the project");

  base::Json tree = base::Json::object();
  // Only a new file gets this entry; the tree of an existing file replaces it below.
  tree["brightness"] = mode;
  base::Future<bool> present = files_->exists(target);
  if (co_await present) {
    // A file that is there but cannot be read as an object is never replaced: its content would
    // be lost without the user seeing why.
    std::optional<base::Json> decoded;
    try {
      base::Future<std::string> reading = files_->readFile(target);
      decoded = base::tryParseJson(co_await reading);
    } catch (...) {
      decoded.reset();
    }
    if (!decoded || !decoded->is_object()) co_return editor_ui::editorCheckTexts().themeNotAnObject + target;
    tree = std::move(*decoded);
  }

  const std::vector<std::string> segments = themeTokenSegments(path);
  if (!value) {
    // Nothing was removed, so this leaves before the write, and no file or folder is made for a
    // token that never existed.
    if (!removeThemeToken(tree, segments, 0)) co_return std::nullopt;
  } else {
    const language::TovikMapPtr* base = baseDocuments_.find(mode);
    CheckedThemeValue checked = checkThemeTokenValue(*value, base ? *base : nullptr, path);
    // The tree is still unchanged here, and nothing has been written.
    if (!checked.value) co_return checked.error;
    putThemeToken(tree, segments, std::move(*checked.value));
  }

  const std::size_t slash = target.rfind('/');
  // A slash at position 0 means the parent is the root directory, which needs no creating. For
  // "/p/data/theme/dark.json" the folder made is "/p/data/theme".
  if (slash != std::string::npos && slash != 0) {
    base::Future<void> made = files_->createDirectory(target.substr(0, slash));
    co_await made;
  }
  base::Future<void> written = files_->writeFile(target, base::writePrettyJson(tree));
  co_await written;
  co_return std::nullopt;
}

}  // namespace tovik::editor
