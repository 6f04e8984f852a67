/*
 * Finds a project's themes, strings and fonts at load, then turns requested page names into
 * finished HTML documents. A render runs from document lookup through parsing and compiling to a
 * document with its warnings. Renders take turns, because they share the compilers, the plan cache
 * and the style store. Plans are cached with the modification times of their recorded sources and
 * are reused only while no override is set and those times still match. Compilers are kept per
 * language and address form, and call back into the site for assets and data.
 */
#include "web/site/project_site.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <utility>

#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "base/text/utf8.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/values/tovik_json.h"
#include "project/assets/tovik_asset_ref.h"
#include "project/brandkit/brand_kit_theme_layers.h"
#include "project/manifest/manifest_io.h"
#include "project/manifest/project_manifest.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "web/ambient/ambient_sources.h"
#include "web/number_text.h"
#include "web/site/json_deep_merge.h"
#include "web/site/language_negotiation.h"
#include "web/site/svg_sanitizer.h"
#include "web/site/url_path_segment.h"

namespace tovik::web {

namespace {

constexpr std::size_t kAssetHeadBytes = 65536;
// Upper bound for text assets: a file of exactly this size is still read, a larger one is treated
// as having no text.
constexpr std::uint64_t kAssetTextBytes = 262144;
constexpr const char* kNotFoundDocument = "404_notfound.tovik";

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Either part may be missing: "tovik/shop/cart.tovik" gives "shop/cart", and "home" stays "home".
std::string pageNameOf(std::string entry) {
  if (startsWith(entry, "tovik/")) entry = entry.substr(6);
  if (endsWith(entry, ".tovik")) entry.resize(entry.size() - 6);
  return entry;
}

// The code is what follows the last underscore of the stem, or the whole stem: "app_de.arb" and
// "de.json" both give "de". Names such as ".json" or "app_.arb" leave no code and give none.
std::optional<std::string> codeOfStringsFile(const std::string& fileName) {
  std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  std::string extension = fileName.substr(dot + 1);
  if (extension != "arb" && extension != "json") return std::nullopt;
  std::string stem = fileName.substr(0, dot);
  std::size_t underscore = stem.rfind('_');
  std::string code = underscore == std::string::npos ? stem : stem.substr(underscore + 1);
  if (code.empty()) return std::nullopt;
  return code;
}

// Used when the manifest names no theme. A file "dark.json" becomes the entry "dark" with the path
// "data/theme/dark.json". The folder and each file are checked separately, since either may be a
// link that leads out of the project.
project::OrderedEntries<std::string> discoverTheme(const std::string& root) {
  project::OrderedEntries<std::string> themes;
  const std::string folder = root + "/data/theme";
  if (!base::isDirectory(folder) || !base::isInsideRoot(root, folder)) return themes;
  for (const auto& entry : base::listDirectory(folder)) {
    if (entry.type == base::FileType::directory || !endsWith(entry.path, ".json")) continue;
    if (!base::isInsideRoot(root, folder + "/" + entry.path)) continue;
    themes.emplace_back(entry.path.substr(0, entry.path.size() - 5), "data/theme/" + entry.path);
  }
  return themes;
}

// The strings files by locale code. The code becomes a segment of the site's addresses, so a
// file whose code cannot be one is left out and its path added to `refused`.
std::map<std::string, std::string> discoverLocaleFiles(const std::string& root,
                                                       std::vector<std::string>& refused) {
  std::map<std::string, std::string> files;
  const std::string folder = root + "/data/strings";
  if (!base::isDirectory(folder) || !base::isInsideRoot(root, folder)) return files;
  for (const auto& entry : base::listDirectory(folder)) {
    if (entry.type == base::FileType::directory) continue;
    auto code = codeOfStringsFile(entry.path);
    if (!code || !base::isInsideRoot(root, folder + "/" + entry.path)) continue;
    if (isUrlPathSegment(*code)) {
      // Two files may yield the same code, as "app_de.arb" and "de.json" do; the one listed later
      // then replaces the earlier.
      files[*code] = entry.path;
    } else {
      refused.push_back("data/strings/" + entry.path);
    }
  }
  return files;
}

// A given name must match a configuration, with no fallback. Without a name the project's single
// "website" configuration is taken; when there are two or more the choice is ambiguous and the
// result is none.
std::optional<project::BuildConfiguration> configurationOf(const project::ProjectManifest& manifest,
                                                           const std::optional<std::string>& name) {
  if (name) {
    const auto* found = manifest.configurationByName(*name);
    return found ? std::optional(*found) : std::nullopt;
  }
  std::optional<project::BuildConfiguration> website;
  for (const auto& configuration : manifest.configurations) {
    if (configuration.kind != "website") continue;
    if (website) return std::nullopt;
    website = configuration;
  }
  return website;
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// Optional project files whose faults count as absence; a link out of the project is one.
std::optional<base::Json> readOptionalJsonObject(const std::string& root, const std::string& relativePath) {
  const std::string path = root + "/" + relativePath;
  try {
    if (!base::isFile(path) || !base::isInsideRoot(root, path)) return std::nullopt;
    auto json = base::tryParseJson(base::readTextFile(path));
    if (!json || !json->is_object()) return std::nullopt;
    return json;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

project::OrderedEntries<std::string> readFonts(const std::string& root) {
  project::OrderedEntries<std::string> fonts;
  auto json = readOptionalJsonObject(root, "data/fonts/fonts.json");
  if (!json) return fonts;
  for (const auto& [family, file] : json->items()) {
    // An entry whose path is blank or not a string is passed over, and the other fonts still load.
    if (file.is_string() && !isBlank(file.get<std::string>()))
      fonts.emplace_back(family, file.get<std::string>());
  }
  return fonts;
}

std::vector<IconWebSet> readIconFonts(const std::string& root) {
  std::vector<IconWebSet> sets;
  auto json = readOptionalJsonObject(root, "data/icons/icons.json");
  if (!json) return sets;
  for (const auto& [key, value] : json->items()) {
    if (auto set = IconWebNames::customSet(key, value)) sets.push_back(std::move(*set));
  }
  return sets;
}

// A missing file gives 0. That makes absence a state of its own: a file that disappears after a
// render, or a strings file that appears later, no longer equals its recorded stamp.
std::int64_t mtimeOf(const std::string& path) {
  auto status = base::statPath(path);
  if (!status) return 0;
  return static_cast<std::int64_t>(status->modified.time_since_epoch().count());
}

// Tests for equality, not for a later time, so a file put back with an older date counts as
// changed too. It asks the file system about the sources on each call instead of keeping an
// answer.
bool sourcesUnchanged(const SourceStampMap& sources) {
  return std::all_of(sources.begin(), sources.end(),
                     [](const auto& entry) { return mtimeOf(entry.first) == entry.second; });
}

// A string is taken without quotes and a float in its shortest form; anything else becomes compact
// JSON, so true gives the text "true" and a list keeps its brackets.
std::string stringsValueText(const base::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_float()) return shortestNumberText(value.get<double>());
  return base::writeCompactJson(value);
}

// Hashes UTF-16 units rather than bytes. The multiplication wraps modulo 2^32, which unsigned
// arithmetic defines, and the result is always eight digits with leading zeros; the ninth
// character of the buffer holds the terminator.
std::string fnv1aHex(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  for (char16_t unit : base::toUtf16(text)) {
    hash ^= static_cast<std::uint32_t>(unit);
    hash *= 16777619u;
  }
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", hash);
  return digits;
}

// Completes the render's turn however the render ends, so that the next one may start.
class RenderTurn {
 public:
  explicit RenderTurn(base::Promise<void>& promise) : promise_(promise) {}
  ~RenderTurn() {
    if (!promise_.isCompleted()) promise_.setValue();
  }
  RenderTurn(const RenderTurn&) = delete;
  RenderTurn& operator=(const RenderTurn&) = delete;

 private:
  // Held by reference, so the promise has to be declared before this object: locals are destroyed
  // in reverse order, and the destructor still needs it.
  base::Promise<void>& promise_;
};

}  // namespace

// Settles which files exist and which names are valid; the contents of strings and theme files are
// read later, when compilerFor_ makes a compiler. The site is handed out as a shared pointer
// because rendering relies on shared_from_this() and weak_from_this().
base::Future<std::shared_ptr<ProjectSite>> ProjectSite::load(std::string root,
                                                             std::optional<std::string> configurationName) {
  std::shared_ptr<ProjectSite> site(new ProjectSite());
  site->root_ = root;
  site->documents_ = root + "/tovik";

  const project::ProjectManifest manifest =
      project::readManifestFile(root).value_or(project::ProjectManifest::fromJson(base::Json::object()));

  // A theme in the manifest replaces discovery altogether: if it names only a light file, a
  // "dark.json" in the theme folder is not picked up.
  project::OrderedEntries<std::string> themeFiles;
  if (!manifest.theme) {
    themeFiles = discoverTheme(root);
  } else {
    if (manifest.theme->light) themeFiles.emplace_back("light", *manifest.theme->light);
    if (manifest.theme->dark) themeFiles.emplace_back("dark", *manifest.theme->dark);
  }
  site->themeLayers_ = project::brandKitThemeLayers(
      themeFiles, manifest.brandKit ? project::BrandKitPresence::present : project::BrandKitPresence::absent);

  std::vector<std::string> refusedStrings;
  site->localeFiles_ = discoverLocaleFiles(root, refusedStrings);
  for (const auto& path : refusedStrings) site->refuseFileName_(path);
  for (const auto& [code, file] : site->localeFiles_) site->knownLocales_.push_back(code);
  // std::map orders by bytes, which for UTF-8 is the order of code points; sort by UTF-16 units.
  std::stable_sort(
      site->knownLocales_.begin(), site->knownLocales_.end(),
      [](const std::string& a, const std::string& b) { return base::toUtf16(a) < base::toUtf16(b); });

  site->configuration_ = configurationOf(manifest, configurationName);
  // The chosen configuration's locales come before the manifest's, and those before the first
  // known locale in sorted order. A project with none of the three has no default locale.
  if (site->configuration_ && site->configuration_->locales) {
    site->defaultLocale_ = site->configuration_->locales->defaultLocale;
  } else if (manifest.locales) {
    site->defaultLocale_ = manifest.locales->defaultLocale;
  } else if (!site->knownLocales_.empty()) {
    site->defaultLocale_ = site->knownLocales_.front();
  }

  // Must follow the discovery of the strings files, since isKnownLocale reads their codes. Both
  // checks are needed because resolveRequest takes a first segment such as "de" for a language,
  // and resolvePage_ looks at aliases before it looks for a document.
  if (site->configuration_) {
    for (const auto& [address, page] : site->configuration_->pages) {
      // An alias may not hide a language or a page of the same name.
      if (site->isKnownLocale(address)) continue;
      if (base::statPath(site->documents_ + "/" + address + ".tovik")) continue;
      site->aliases_.emplace_back(address, page);
    }
  }

  site->entryPage_ = pageNameOf(manifest.entry.value_or(std::string(project::kDefaultEntry)));
  site->fonts_ = readFonts(root);
  site->iconSets_ = readIconFonts(root);
  co_return site;
}

// Overrides are keyed by full path, the root included. Existing compilers hold strings and themes
// that were read under the previous overrides, so they are dropped; an equal set keeps them and
// spares the rebuild. Cached plans may stay, because they are not used while overrides are set.
void ProjectSite::setOverrides(SiteTexts overrides) {
  if (overrides == overrides_) return;
  overrides_ = std::move(overrides);
  compilers_.clear();
}

void ProjectSite::setStampSources(SourceStamps stamps) {
  if (stamps == stampSources_) return;
  stampSources_ = stamps;
  // The setting is handed to a compiler when it is made, so compilers made under the old value
  // have to go.
  compilers_.clear();
}

bool ProjectSite::isKnownLocale(const std::optional<std::string>& code) const {
  return code && std::find(knownLocales_.begin(), knownLocales_.end(), *code) != knownLocales_.end();
}

// With "de" a known locale, "de/about" gives the page "about" in "de" with the prefix present, and
// both "de" and "de/" give the entry page. A first segment that is no known locale stays part of
// the page name, so "shop/cart" is looked up whole.
SiteRequest ProjectSite::resolveRequest(const std::string& path,
                                        const std::optional<std::string>& languagePreference) const {
  const std::size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  if (isKnownLocale(first)) {
    std::string page = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    if (page.empty()) page = entryPage_;
    return {first, LocaleChoice::addressed, page, LocalePrefix::present};
  }
  const std::string page = path.empty() ? entryPage_ : path;
  // With fewer than two languages there is nothing to negotiate, so the preference is ignored and
  // the choice does not count as negotiated.
  if (knownLocales_.size() < 2) return {defaultLocale_, LocaleChoice::addressed, page, LocalePrefix::absent};
  auto chosen = negotiateLanguage(languagePreference, knownLocales_, defaultLocale_);
  return {chosen ? chosen : defaultLocale_, LocaleChoice::negotiated, page, LocalePrefix::absent};
}

// Reverses the alias table for the page's address. Where several aliases lead to one page, the
// first is used; a page without an alias is its own address.
std::string ProjectSite::addressOf(const std::string& page) const {
  for (const auto& [address, name] : aliases_) {
    if (name == page) return address;
  }
  return page;
}

std::optional<std::string> ProjectSite::origin() const {
  return configuration_ ? configuration_->siteOrigin() : std::nullopt;
}

// Maps a page name to the path of its document, or to the not-found document when the page has
// none. The result is none only for a name containing ".." or when neither document can be used,
// so a caller cannot take a path as proof that the page exists.
std::optional<std::string> ProjectSite::resolvePage_(std::string name) const {
  if (endsWith(name, ".tovik")) name.resize(name.size() - 6);
  if (const auto* page = project::findEntry(aliases_, name)) name = *page;
  if (name.empty()) name = entryPage_;
  // Tested after the alias lookup, so that the target of an alias is held to the same rule as a
  // requested name.
  if (name.find("..") != std::string::npos) return std::nullopt;
  const std::string candidate = documents_ + "/" + name + ".tovik";
  // An override counts without a file on disk, which lets a page be rendered before it is saved.
  if (overrides_.count(candidate)) return candidate;
  for (const std::string& path : {candidate, documents_ + "/" + kNotFoundDocument}) {
    // statPath throws for a file system error, which fails the render. A page linked in from
    // outside the project is no page of it.
    if (base::statPath(path) && base::isInsideRoot(root_, path)) return path;
  }
  return std::nullopt;
}

// Finds the page an app shell opens with: the first AppRoute of the first AppMainBuilder decides,
// and later ones are not considered. None means no redirect, while an empty text is a real target
// that resolvePage_ turns into the entry page.
std::optional<std::string> ProjectSite::appShellRedirect_(const std::string& documentPath) {
  // A target read from overridden text must not be stored, as it would outlive the override.
  // Without overrides the answer is kept, including the answer that there is no redirect.
  const bool storable = overrides_.empty();
  if (storable) {
    auto found = appShellTargets_.find(documentPath);
    if (found != appShellTargets_.end()) return found->second;
  }
  std::optional<std::string> target;
  try {
    auto override = overrides_.find(documentPath);
    const std::string text =
        override != overrides_.end() ? override->second : base::readTextFile(documentPath);
    auto root = language::TovikElementParser::fromString(text);
    for (const auto& element : root->childElements()) {
      if (!element || element->name != "AppMainBuilder") continue;
      for (const auto& child : element->childElements()) {
        if (!child || child->name != "AppRoute") continue;
        if (!child->positional.empty() && child->positional.front().isText()) {
          std::string routePath = child->positional.front().asText();
          std::string page;
          std::size_t start = 0;
          while (start <= routePath.size()) {
            std::size_t end = routePath.find('/', start);
            if (end == std::string::npos) end = routePath.size();
            std::string segment = routePath.substr(start, end - start);
            // Empty segments and parameters are left out: "/shop/:id/details" gives
            // "shop/details", and "/" gives an empty page name.
            if (!segment.empty() && segment[0] != ':') page += (page.empty() ? "" : "/") + segment;
            start = end + 1;
          }
          target = page;
        }
        break;
      }
      break;
    }
  } catch (const std::exception&) {
    // A document that cannot be read or parsed here has no redirect; the render then goes on with
    // the document itself.
    target.reset();
  }
  if (storable) appShellTargets_[documentPath] = target;
  return target;
}

std::optional<base::Json> ProjectSite::readJsonMapWithOverrides_(const std::string& relativePath) const {
  const std::string path = root_ + "/" + relativePath;
  auto override = overrides_.find(path);
  if (override != overrides_.end()) {
    // An override that is not a JSON object just leaves this layer out, whereas a file on disk
    // that is not an object throws further down and fails the render.
    auto json = base::tryParseJson(override->second);
    if (!json || !json->is_object()) return std::nullopt;
    return json;
  }
  if (!guardedPath_(relativePath) || !base::pathExists(path)) return std::nullopt;
  base::Json json = base::parseJson(base::readTextFile(path));
  if (!json.is_object()) throw std::runtime_error(relativePath + ": a theme layer must be a JSON object.");
  return json;
}

// Layers are applied in list order, each over the result so far: {"a":{"x":1,"y":2}} followed by
// {"a":{"y":3}} gives {"a":{"x":1,"y":3}}. Absent layers are skipped, and the result is none only
// when no layer could be read.
std::optional<base::Json> ProjectSite::themeFor_(const std::string& mode) const {
  const auto* layers = project::findEntry(themeLayers_, mode);
  if (!layers) return std::nullopt;
  std::optional<base::Json> merged;
  for (const auto& layer : *layers) {
    auto map = readJsonMapWithOverrides_(layer);
    if (!map) continue;
    merged = merged ? deepMerge(*merged, *map) : *map;
  }
  return merged;
}

std::optional<std::string> ProjectSite::localePath_(const std::optional<std::string>& locale) const {
  if (!locale) return std::nullopt;
  auto file = localeFiles_.find(*locale);
  if (file == localeFiles_.end()) return std::nullopt;
  return root_ + "/data/strings/" + file->second;
}

std::optional<project::OrderedEntries<std::string>> ProjectSite::readLocale_(
    const std::optional<std::string>& locale) const {
  auto path = localePath_(locale);
  if (!path) return std::nullopt;
  std::string text;
  if (auto override = overrides_.find(*path); override != overrides_.end()) {
    text = override->second;
  } else {
    if (!base::pathExists(*path) || !base::isInsideRoot(root_, *path)) return std::nullopt;
    text = base::readTextFile(*path);
  }
  const base::Json json = base::parseJson(text);
  if (!json.is_object()) return std::nullopt;
  project::OrderedEntries<std::string> strings;
  for (const auto& [key, value] : json.items()) {
    // In ARB files, keys that begin with "@" carry metadata about a string, not text to show.
    if (!startsWith(key, "@")) strings.emplace_back(key, stringsValueText(value));
  }
  return strings;
}

// Builds the full path for a project-relative one, or gives none when it may not be read. The ".."
// test looks at the plain text, so a name like "a..b" is refused as well. Whether the file exists
// is not checked here; callers do that themselves.
std::optional<std::string> ProjectSite::guardedPath_(const std::string& relativePath) const {
  if (relativePath.find("..") != std::string::npos) return std::nullopt;
  const std::string path = root_ + "/" + relativePath;
  // A link inside the project may not lead a document's reads out of it.
  if (!base::isInsideRoot(root_, path)) return std::nullopt;
  return path;
}

namespace {

// The studio's own file for a built-in icon set's address, or none.
std::optional<std::string> studioIconFontKey(const std::string& relativePath) {
  for (const char* file : {"MaterialIcons.otf", "CupertinoIcons.ttf"}) {
    if (relativePath == std::string("data/icons/") + file) return std::string("assets/icons/") + file;
  }
  return std::nullopt;
}

}  // namespace

// Follows the same order as readAsset: the project's own file comes first, and the studio's counts
// only when that is absent. The two have to agree, or pages would be compiled for a font that is
// not the one delivered.
bool ProjectSite::servesStudioMaterialIcons_() const {
  const auto own = guardedPath_("data/icons/MaterialIcons.otf");
  if (own && base::isFile(*own)) return false;
  return render::TovikFileAssetBundle::root()->isSystemFile("assets/icons/MaterialIcons.otf");
}

base::Future<std::optional<std::string>> ProjectSite::readAsset(
    const std::optional<std::string>& reference) const {
  const project::TovikAssetRef asset = project::TovikAssetRef::parse(reference);
  if (asset.kind != project::TovikAssetRef::Kind::project) co_return std::nullopt;
  const std::string relative = asset.text;
  const auto path = guardedPath_(relative);
  if (!path) co_return std::nullopt;
  if (base::isFile(*path)) co_return base::readFile(*path);
  // A project that ships no icon fonts gets the studio's own, so its icons never show as empty boxes.
  if (auto key = studioIconFontKey(relative)) {
    // Only locals are used after this wait; the reference was parsed and the path checked before
    // it.
    auto bytes = co_await render::TovikFileAssetBundle::root()->load(*key);
    if (bytes) co_return std::string(bytes->begin(), bytes->end());
  }
  co_return std::nullopt;
}

std::optional<std::string> ProjectSite::loadData_(const std::string& relativePath) const {
  auto path = guardedPath_(relativePath);
  if (!path || !base::isFile(*path)) return std::nullopt;
  return base::readTextFile(*path);
}

std::optional<std::string> ProjectSite::readAssetHead_(const std::string& relativePath) const {
  auto path = guardedPath_(relativePath);
  if (!path || !base::isFile(*path)) return std::nullopt;
  std::ifstream file(*path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string head(kAssetHeadBytes, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer sets the end and fail flags but not the bad flag, so only a
  // real read error ends here. The count of bytes read then trims the zero padding.
  if (file.bad()) return std::nullopt;
  head.resize(static_cast<std::size_t>(file.gcount()));
  return head;
}

std::optional<std::string> ProjectSite::readAssetText_(const std::string& relativePath) const {
  auto path = guardedPath_(relativePath);
  if (!path) return std::nullopt;
  auto status = base::statPath(*path);
  // The size comes from the file's status, so an oversized file is turned away before any of it is
  // loaded.
  if (!status || status->type != base::FileType::file || status->size > kAssetTextBytes) return std::nullopt;
  std::string text;
  try {
    text = base::readTextFile(*path);
  } catch (const base::FileError& error) {
    // EILSEQ reports bytes that are not valid in the expected encoding, so such a file simply has
    // no text. Other errors are passed on and not mistaken for a missing asset.
    if (error.errorNumber() == EILSEQ) return std::nullopt;
    throw;
  }
  return text;
}

std::optional<std::string> ProjectSite::readInlineAssetText_(const std::string& relativePath) const {
  auto text = readAssetText_(relativePath);
  // The ending is compared in lower case so that "Logo.SVG" goes through sanitizeSvg like
  // "logo.svg"; the file itself is read under its original name.
  std::string lowered = relativePath;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (text && endsWith(lowered, ".svg")) return sanitizeSvg(*text);
  return text;
}

// A language is written into addresses only when there is a choice and it is not the default: with
// "en" as default beside "de", "de" is shown and "en" is not. A single language is never shown.
bool ProjectSite::localeShown_(const std::optional<std::string>& locale) const {
  return locale && knownLocales_.size() >= 2 && locale != defaultLocale_;
}

// Makes compilers on demand, one for each language and address form, under keys such as "de:p" or
// "en:b". Strings and themes are read at this point and stay fixed in the compiler, so a change to
// them takes effect only once its entry has been removed from `compilers_`.
WebCompiler& ProjectSite::compilerFor_(const std::optional<std::string>& locale, LocalePrefix prefix) {
  const std::string key = locale.value_or("") + (prefix == LocalePrefix::present ? ":p" : ":b");
  if (auto found = compilers_.find(key); found != compilers_.end()) return *found->second;

  AmbientSources sources;
  if (auto strings = readLocale_(locale)) sources.strings = std::move(*strings);
  sources.lightTheme = themeFor_("light");
  sources.darkTheme = themeFor_("dark");
  sources.locale = locale;
  sources.defaultLocale = defaultLocale_;
  sources.knownLocales = knownLocales_;
  sources.prefix = prefix;
  sources.fonts = fonts_;
  sources.iconSets = iconSets_;
  sources.bareMaterialIcons = servesStudioMaterialIcons_();
  // The later alias of a page wins here.
  for (const auto& [address, page] : aliases_) sources.pageAddresses.emplace_back(page, address);
  TovikWebAmbient ambient = TovikWebAmbient::build(sources);

  // The site owns its compilers, so callbacks holding a shared pointer to it would form a cycle
  // and neither would be freed. If the site is already gone, the callbacks answer with none.
  auto self = weak_from_this();
  WebCompilerSettings settings;
  settings.ambient = std::move(ambient);
  settings.assetHead = [self](const std::string& path) -> std::optional<std::string> {
    auto site = self.lock();
    return site ? site->readAssetHead_(path) : std::nullopt;
  };
  settings.assetText = [self](const std::string& path) -> std::optional<std::string> {
    auto site = self.lock();
    return site ? site->readInlineAssetText_(path) : std::nullopt;
  };
  settings.loadData = [self](const std::string& path) -> std::optional<std::string> {
    auto site = self.lock();
    return site ? site->loadData_(path) : std::nullopt;
  };
  settings.stampSources = stampSources_;
  auto compiler = std::make_unique<WebCompiler>(std::move(settings));
  ++compilersMade_;
  // The map holds a pointer to the compiler, so adding further entries does not move it and the
  // returned reference stays good as long as its own entry remains.
  return *compilers_.insert_or_assign(key, std::move(compiler)).first->second;
}

// Looks in the documents folder first and then in the project root: "parts/card" is tried as
// "tovik/parts/card.tovik", then as "parts/card.tovik". At each place an override beats the file,
// but an override for the root does not beat a file in the documents folder.
base::Future<std::optional<std::string>> ProjectSite::loadImport_(
    const std::string& name, const std::shared_ptr<SourceStampMap>& sources) const {
  if (name.find("..") != std::string::npos) return base::makeReadyFuture(std::optional<std::string>());
  const std::string file = endsWith(name, ".tovik") ? name : name + ".tovik";
  for (const std::string& candidate : {documents_ + "/" + file, root_ + "/" + file}) {
    if (auto override = overrides_.find(candidate); override != overrides_.end()) {
      return base::makeReadyFuture(std::optional<std::string>(override->second));
    }
    // The time is recorded before the text is read. A write between the two leaves an older stamp
    // behind, and the next render compiles again instead of keeping outdated text. Overrides need
    // no stamp, since plans made with them are not cached.
    if (base::isFile(candidate) && base::isInsideRoot(root_, candidate)) {
      (*sources)[candidate] = mtimeOf(candidate);
      return base::makeReadyFuture(std::optional<std::string>(base::readTextFile(candidate)));
    }
  }
  return base::makeReadyFuture(std::optional<std::string>());
}

base::Future<SiteRenderResult> ProjectSite::renderResult(std::string page,
                                                         std::optional<std::string> locale) {
  // Keeps the site alive through the waits below, even if the caller lets go of it.
  auto self = shared_from_this();
  // Each call takes the current tail and puts its own future in its place with no wait in between,
  // so no two calls follow the same predecessor and renders run in the order they were called.
  base::Future<void> previous = renderTail_;
  base::Promise<void> turn;
  renderTail_ = turn.future();
  // Declared after the promise and therefore destroyed before it. It completes the turn on an
  // exception too, so a failed render neither blocks the next one nor hands its error on.
  RenderTurn release(turn);
  if (previous.isValid() && !previous.isReady()) co_await previous;
  base::Future<SiteRenderResult> rendering = renderSerialised_(std::move(page), std::move(locale));
  SiteRenderResult result = co_await rendering;
  co_return result;
}

// survives-wait(this): its one caller, renderResult, holds the site by shared_from_this() while it waits for
// it.
base::Future<SiteRenderResult> ProjectSite::renderSerialised_(std::string page,
                                                              std::optional<std::string> locale) {
  // An unknown or missing language falls back to the default instead of failing the render.
  if (!isKnownLocale(locale)) locale = defaultLocale_;
  const LocalePrefix form = localeShown_(locale) ? LocalePrefix::present : LocalePrefix::absent;

  auto document = resolvePage_(page);
  if (!document) co_return SiteRenderResult{};
  std::string pageKey = page.empty() ? entryPage_ : page;
  if (auto target = appShellRedirect_(*document)) {
    auto redirected = resolvePage_(*target);
    // A shell whose first route leads back to its own document is rendered as it is. Otherwise the
    // page key follows the target, so the cache entry and the address in the head belong to the
    // page really shown.
    if (redirected && *redirected != *document) {
      document = redirected;
      pageKey = *target;
    }
  }

  // Language, address form and page together identify a plan, for example "de:p:about" or
  // "en:b:about", because links and strings differ between them.
  const std::string renderKey =
      locale.value_or("") + ":" + (form == LocalePrefix::present ? "p" : "b") + ":" + pageKey;
  auto cached = renderCache_.find(renderKey);
  const RenderPlan* plan = nullptr;
  RenderPlan fresh;
  if (overrides_.empty() && cached != renderCache_.end() && sourcesUnchanged(cached->second.sources)) {
    plan = &cached->second.plan;
  } else {
    // An entry that exists but cannot be used may mean a changed strings file. Both address forms
    // of the language are dropped, as each compiler carries its own copy of the strings.
    if (cached != renderCache_.end()) {
      compilers_.erase(locale.value_or("") + ":p");
      compilers_.erase(locale.value_or("") + ":b");
    }
    // Shared with the import loader, which adds each file it reads while parsing runs. The stamps
    // for the document and the strings are taken before either is read, so a write during the
    // render is noticed next time.
    auto sources = std::make_shared<SourceStampMap>();
    (*sources)[*document] = mtimeOf(*document);
    if (auto strings = localePath_(locale)) (*sources)[*strings] = mtimeOf(*strings);

    auto override = overrides_.find(*document);
    std::string text = override != overrides_.end() ? override->second : base::readTextFile(*document);
    // The path relative to the documents folder; the extra 1 skips the slash, so
    // "/p/tovik/shop/cart.tovik" under "/p/tovik" becomes "shop/cart.tovik".
    std::string sourcePath = document->substr(documents_.size() + 1);
    auto weak = weak_from_this();
    language::TovikImportLoader loader = [weak, sources](const std::string& name) {
      auto site = weak.lock();
      if (!site) return base::makeReadyFuture(std::optional<std::string>());
      return site->loadImport_(name, sources);
    };
    base::Future<language::TovikRootElementPtr> parsing = language::TovikElementParser::asyncFromString(
        std::move(text), std::move(sourcePath), std::move(loader));
    language::TovikRootElementPtr root = co_await parsing;
    WebCompiler& compiler = compilerFor_(locale, form);
    ++pageCompiles_;
    base::Future<RenderPlan> compiling = compiler.compilePlanRootAsync(std::move(root));
    fresh = co_await compiling;
    // Stored only now, when parsing has finished and the source map holds the imports as well. The
    // pointer then leads into the cache entry; because renders take turns, no other render
    // replaces that entry before this one is done with it.
    if (overrides_.empty()) {
      SiteCacheEntry entry;
      entry.plan = fresh;
      entry.sources = *sources;
      plan = &renderCache_.insert_or_assign(renderKey, std::move(entry)).first->second.plan;
    } else {
      plan = &fresh;
    }
  }

  if (documentForm_ == DocumentForm::site) co_await cutFontChunks_();
  const CompiledPage compiled = plan->toPage();
  const std::string head = icons_() + seoHead_(compiled, addressOf(pageKey), locale, page);
  SiteRenderResult result;
  result.html = documentFor_(*plan, head, page);
  result.warnings = plan->warnings;
  // Refused file names concern the whole project, so they are added to the result of each page.
  // They go into the result's own list, which leaves the cached plan unchanged.
  result.warnings.insert(result.warnings.end(), fileWarnings_.begin(), fileWarnings_.end());
  co_return result;
}

void ProjectSite::refuseFileName_(const std::string& relativePath) {
  CompileWarning warning{"web_file_name",
                         "`" + relativePath +
                             "`: the file name cannot stand in a site address as it is (a quote, an angle "
                             "bracket, a space, \"%\" or a control character); the file is left out"};
  // The same warning is kept once, however often the name is refused.
  if (std::find(fileWarnings_.begin(), fileWarnings_.end(), warning) == fileWarnings_.end())
    fileWarnings_.push_back(std::move(warning));
}

// In preview form the page produces its document without further options. Otherwise its style
// sheets are put into `styleStore_` and linked by an address made from their hash, so pages with
// identical sheets share one address and a changed sheet gets a new one.
std::string ProjectSite::documentFor_(const RenderPlan& plan, const std::string& headExtra,
                                      const std::string& fallbackTitle) {
  const CompiledPage page = plan.toPage();
  const ThemeSwitching theme = switchesTheme_() ? ThemeSwitching::switchable : ThemeSwitching::fixed;
  if (documentForm_ == DocumentForm::preview) return page.toDocument(headExtra, theme, fallbackTitle);
  DocumentOptions options;
  options.cssLinks.emplace();
  // The cut fonts are worked in before hashing, so the address reflects the text that is really
  // stored.
  const std::string baseSheet = withCutTextFonts(page.sharedCss, fontChunks_);
  // The shared sheet goes first: in CSS the later of two equally specific rules wins, which lets
  // the page's own rules override it.
  for (const std::string* sheet : {&baseSheet, &page.pageCss}) {
    if (sheet->empty()) continue;
    const std::string hash = fnv1aHex(*sheet);
    styleStore_[hash] = *sheet;
    options.cssLinks->push_back("/_css/" + hash + ".css");
  }
  options.preloadFonts = preloadWithChunks(page.preloadFonts, fontChunks_);
  return page.toDocument(headExtra, theme, fallbackTitle, options);
}

base::Future<void> ProjectSite::cutFontChunks_() {
  if (!chunkCutting_) chunkCutting_ = base::makeReadyFuture();
  return *chunkCutting_;
}

namespace {

// Whether a line calls theme.set( or theme.toggle(, blanks allowed before the parenthesis.
bool callsThemeSwitch(const std::string& line) {
  static const std::string prefix = "theme.";
  std::size_t at = 0;
  while ((at = line.find(prefix, at)) != std::string::npos) {
    // Steps past the match so that each round makes progress. The position may now equal the
    // line's length, which compare still accepts and answers with no match.
    at += prefix.size();
    std::size_t end = at;
    // "theme.settings(" passes this test too, but the character after "set" is then no
    // parenthesis, so the search moves on and can still find a real call later in the line.
    if (line.compare(at, 3, "set") == 0) {
      end = at + 3;
    } else if (line.compare(at, 6, "toggle") == 0) {
      end = at + 6;
    } else {
      continue;
    }
    while (end < line.size() && std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    if (end < line.size() && line[end] == '(') return true;
  }
  return false;
}

}  // namespace

// One document that switches the theme makes all pages switchable, so the whole folder is scanned
// and not just the page being rendered. The answer is kept, and later renders skip the scan.
bool ProjectSite::switchesTheme_() {
  if (switchesThemeFlag_) return *switchesThemeFlag_;
  bool found = false;
  if (base::isDirectory(documents_) && base::isInsideRoot(root_, documents_)) {
    for (const auto& entry : base::listDirectory(documents_, base::Recursion::recursive)) {
      if (found) break;
      if (entry.type != base::FileType::file || !endsWith(entry.path, ".tovik")) continue;
      std::ifstream file(documents_ + "/" + entry.path);
      std::string line;
      while (std::getline(file, line)) {
        std::size_t first = line.find_first_not_of(" \t");
        // A call in a line that is commented out does not count; blanks and tabs before the
        // slashes are allowed.
        if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;
        if (callsThemeSwitch(line)) {
          found = true;
          // Leaves only the loop over lines; the check of `found` at the top of the outer loop
          // then ends the walk through the folder.
          break;
        }
      }
    }
  }
  switchesThemeFlag_ = found;
  return found;
}

}  // namespace tovik::web
