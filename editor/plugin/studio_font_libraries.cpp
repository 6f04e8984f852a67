/*
 * Serves the font and icon font catalogues, makes their entries drawable in the running studio,
 * copies them into kits and takes in font files from disk. A request by slug starts with a lookup
 * in the last catalogue read, has the library service ensure the file, then loads its bytes under
 * a family. Both services are built on first use over one store, and the catalogue snapshots are
 * shared between the loads and the lookups. Misses travel as empty optionals or false, so every
 * step checks the one before it.
 */
#include "editor/plugin/studio_font_libraries.h"

#include "editor/services/editor_locale.h"

#include <algorithm>

#include "base/files/file_system.h"
#include "editor/services/design_system/font_library_service.h"
#include "editor/services/design_system/icon_font_library_service.h"
#include "platform/store/tovik_store.h"
#include "project/icons/icon_font_glyphs.h"
#include "quillon/painting/font_registry.h"
#include "render/components/fonts/icon_font_registry.h"

namespace tovik::editor {
namespace {

// Caps what ensureIconPreview returns, while iconNames stays uncut: a font with 40 names previews
// 14 of them, one with 9 shows all 9.
constexpr std::size_t kIconPreviewNames = 14;

// The braces fill AiFontEntry by position, so this order must follow the order of its fields.
// Neighbours of the same type could be swapped without a compile error.
AiFontEntry aiFontEntryOf(const FontEntry& entry) {
  return {entry.slug, entry.family, entry.sub, entry.subsets, entry.variable, entry.cached, entry.local};
}

// Filled by position like aiFontEntryOf, with `styled` where a text font has its sub, subsets and
// variable values.
AiIconFontEntry aiIconEntryOf(const IconFontEntry& entry) {
  return {entry.slug, entry.family, entry.styled, entry.cached, entry.local};
}

// Returns a copy, so the entry outlives a later replacement of the catalogue it came from. The
// first match wins if a slug occurs twice.
template <class Entry>
std::optional<Entry> fontLibraryEntryIn(const std::vector<Entry>& entries, const std::string& slug) {
  for (const Entry& entry : entries)
    if (entry.slug == slug) return entry;
  return std::nullopt;
}

// Cuts at the last forward slash: "fonts/Inter-Bold.ttf" gives "Inter-Bold.ttf", a bare name comes
// back whole, and a path ending in a slash gives an empty name.
std::string fontLibraryFileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The check reads wiring_, not the parameter, which has already been moved from. Filling in a
// default here lets the other methods call loadFont without testing it.
StudioFontLibraries::StudioFontLibraries(Wiring wiring) : wiring_(std::move(wiring)) {
  if (!wiring_.loadFont)
    wiring_.loadFont = [](std::span<const std::uint8_t> bytes, const std::string& family) {
      return quillon::FontRegistry::registerFontBytes(bytes, family);
    };
}

// Defined here because the header only forward-declares the two services, and their unique_ptr
// members need the complete types to delete them.
StudioFontLibraries::~StudioFontLibraries() = default;

// An empty address is not remembered: the next call asks again, and only a created store is kept.
// A service is handed the store once, when it is built, so what this returns at that moment is
// what the service gets.
std::shared_ptr<platform::TovikStore> StudioFontLibraries::sharedStore_() {
  if (store_) return store_;
  const std::string base = wiring_.storeManifestsBaseUrl ? wiring_.storeManifestsBaseUrl() : std::string();
  if (base.empty()) return nullptr;
  store_ = std::shared_ptr<platform::TovikStore>(
      platform::TovikStore::forUrl(base + "/stable", wiring_.cacheRoot, wiring_.fetcher));
  return store_;
}

// The returned reference belongs to this object and stays the same for its lifetime. The service
// is built with whatever store the first call finds.
FontLibraryService& StudioFontLibraries::fontLibrary() {
  if (!fontLibrary_)
    fontLibrary_ = std::make_unique<FontLibraryService>(
        ArtifactLibrarySettings{sharedStore_(), wiring_.files, wiring_.cacheRoot, wiring_.fetcher, "", ""});
  return *fontLibrary_;
}

// A service of its own, but over the store fontLibrary() uses: whichever is asked for first
// creates it through sharedStore_.
IconFontLibraryService& StudioFontLibraries::iconLibrary() {
  if (!iconLibrary_)
    iconLibrary_ = std::make_unique<IconFontLibraryService>(
        ArtifactLibrarySettings{sharedStore_(), wiring_.files, wiring_.cacheRoot, wiring_.fetcher, "", ""});
  return *iconLibrary_;
}

// Keeps the full entries as the snapshot that findFontEntry_ searches and returns a converted list
// in the same order. The snapshot is replaced only after the read has finished, so a read that
// throws leaves the old one in place.
base::Future<std::vector<AiFontEntry>> StudioFontLibraries::loadFontCatalog() {
  base::Future<std::vector<FontEntry>> reading = fontLibrary().catalog();
  auto entries = std::make_shared<const std::vector<FontEntry>>(co_await reading);
  fontCatalog_ = entries;
  std::vector<AiFontEntry> shown;
  for (const FontEntry& entry : *entries) shown.push_back(aiFontEntryOf(entry));
  co_return shown;
}

// Works as loadFontCatalog does, with iconCatalog_ as the snapshot for findIconEntry_.
base::Future<std::vector<AiIconFontEntry>> StudioFontLibraries::loadIconCatalog() {
  base::Future<std::vector<IconFontEntry>> reading = iconLibrary().catalog();
  auto entries = std::make_shared<const std::vector<IconFontEntry>>(co_await reading);
  iconCatalog_ = entries;
  std::vector<AiIconFontEntry> shown;
  for (const IconFontEntry& entry : *entries) shown.push_back(aiIconEntryOf(entry));
  co_return shown;
}

// Looks in the snapshot first and reads the catalogue only on a miss, so a preview works even
// before loadFontCatalog has run. A slug that exists nowhere costs a new read on every call. The
// slug is taken by value because the coroutine needs it again after the wait.
base::Future<std::optional<FontEntry>> StudioFontLibraries::findFontEntry_(std::string slug) {
  if (std::optional<FontEntry> cached = fontLibraryEntryIn(*fontCatalog_, slug)) co_return cached;
  base::Future<std::vector<FontEntry>> reading = fontLibrary().catalog();
  auto entries = std::make_shared<const std::vector<FontEntry>>(co_await reading);
  fontCatalog_ = entries;
  co_return fontLibraryEntryIn(*entries, slug);
}

// The same snapshot-then-read lookup for icon fonts. The snapshot starts as an empty list rather
// than null, which is why it can be dereferenced here at once.
base::Future<std::optional<IconFontEntry>> StudioFontLibraries::findIconEntry_(std::string slug) {
  if (std::optional<IconFontEntry> cached = fontLibraryEntryIn(*iconCatalog_, slug)) co_return cached;
  base::Future<std::vector<IconFontEntry>> reading = iconLibrary().catalog();
  auto entries = std::make_shared<const std::vector<IconFontEntry>>(co_await reading);
  iconCatalog_ = entries;
  co_return fontLibraryEntryIn(*entries, slug);
}

bool StudioFontLibraries::registerPreviewFont_(const std::string& family, const std::string& path) {
  try {
    const std::string bytes = base::readFile(path);
    // The span points into the local string, so the loader may use the bytes only during the call
    // and must copy what it keeps.
    return wiring_.loadFont(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        family);
  } catch (const std::exception&) {
    return false;
  }
}

// The font is loaded under the caller's family, not the one in the entry, so the caller decides
// the name the preview text must use. False covers an unknown slug, a file that could not be had
// and a failed load alike.
base::Future<bool> StudioFontLibraries::ensureFontPreview(std::string slug, std::string family) {
  base::Future<std::optional<FontEntry>> finding = findFontEntry_(slug);
  const std::optional<FontEntry> entry = co_await finding;
  if (!entry) co_return false;
  base::Future<std::optional<std::string>> ensuring = fontLibrary().ensure(*entry);
  const std::optional<std::string> file = co_await ensuring;
  co_return file&& registerPreviewFont_(family, *file);
}

// Shared by iconNames and ensureIconPreview: both load the font and register its icon set on the
// way, so asking for names also makes the icons available to draw. The result of the load is
// dropped, and names are still returned if it reports false.
base::Future<std::optional<std::vector<std::string>>> StudioFontLibraries::iconNamesFor_(std::string slug,
                                                                                         std::string family) {
  base::Future<std::optional<IconFontEntry>> finding = findIconEntry_(slug);
  const std::optional<IconFontEntry> entry = co_await finding;
  if (!entry) co_return std::nullopt;
  base::Future<std::optional<std::string>> ensuring = iconLibrary().ensure(*entry);
  const std::optional<std::string> file = co_await ensuring;
  if (!file) co_return std::nullopt;
  try {
    const std::string bytes = base::readFile(*file);
    // One view of the bytes serves both the load and the name listing, so `bytes` has to live
    // until the end of this block.
    const std::span<const std::uint8_t> font(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    (void)wiring_.loadFont(font, family);
    // The prefixed slug keeps the preview apart from an icon set registered under the plain slug.
    // Registration comes before the names are read, so it stays even if reading them throws.
    render::IconFontRegistry::instance().registerSpec(
        previewIconSlug(slug), render::IconFontSpec{family, entry->styled, "baseline"});
    std::vector<std::string> names = project::IconFontGlyphs::ligatureNames(font);
    // Sorting comes before the cut in ensureIconPreview, so the previewed names are the
    // alphabetically first ones, not the first in the font's own order.
    std::sort(names.begin(), names.end());
    co_return names;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

base::Future<std::optional<std::vector<std::string>>> StudioFontLibraries::iconNames(std::string slug,
                                                                                     std::string family) {
  return iconNamesFor_(std::move(slug), std::move(family));
}

base::Future<std::optional<std::vector<std::string>>> StudioFontLibraries::ensureIconPreview(
    std::string slug, std::string family) {
  base::Future<std::optional<std::vector<std::string>>> reading = iconNamesFor_(slug, family);
  std::optional<std::vector<std::string>> names = co_await reading;
  // The size test matters because resize on a shorter list would pad it with empty names.
  if (names && names->size() > kIconPreviewNames) names->resize(kIconPreviewNames);
  co_return names;
}

// Finds the entry, then the kit's folder, then copies, and stops with none at the first step that
// fails. Loading the font afterwards is best effort: its failure does not undo the copy or change
// the result.
base::Future<std::optional<VendoredKitPath>> StudioFontLibraries::vendorFont(std::string kitUid,
                                                                             std::string slug) {
  base::Future<std::optional<FontEntry>> finding = findFontEntry_(slug);
  const std::optional<FontEntry> entry = co_await finding;
  if (!entry || !wiring_.kitRootByUid) co_return std::nullopt;
  base::Future<std::optional<std::string>> locating = wiring_.kitRootByUid(kitUid);
  const std::optional<std::string> kitRoot = co_await locating;
  if (!kitRoot) co_return std::nullopt;
  base::Future<std::optional<VendoredKitPath>> copying = fontLibrary().vendorToKit(*kitRoot, *entry);
  const std::optional<VendoredKitPath> placed = co_await copying;
  if (!placed) co_return std::nullopt;
  // The library's own file is loaded under the family the copy was given, so text that names the
  // kit's family can be drawn without reopening the kit.
  base::Future<std::optional<std::string>> ensuring = fontLibrary().ensure(*entry);
  if (const std::optional<std::string> file = co_await ensuring)
    (void)registerPreviewFont_(placed->family, *file);
  co_return placed;
}

// Follows the steps of vendorFont. Only the font bytes are loaded here; unlike iconNamesFor_, it
// registers no icon set.
base::Future<std::optional<VendoredKitPath>> StudioFontLibraries::vendorIcon(std::string kitUid,
                                                                             std::string slug) {
  base::Future<std::optional<IconFontEntry>> finding = findIconEntry_(slug);
  const std::optional<IconFontEntry> entry = co_await finding;
  if (!entry || !wiring_.kitRootByUid) co_return std::nullopt;
  base::Future<std::optional<std::string>> locating = wiring_.kitRootByUid(kitUid);
  const std::optional<std::string> kitRoot = co_await locating;
  if (!kitRoot) co_return std::nullopt;
  base::Future<std::optional<VendoredKitPath>> copying = iconLibrary().vendorToKit(*kitRoot, *entry);
  const std::optional<VendoredKitPath> placed = co_await copying;
  if (!placed) co_return std::nullopt;
  base::Future<std::optional<std::string>> ensuring = iconLibrary().ensure(*entry);
  if (const std::optional<std::string> file = co_await ensuring)
    (void)registerPreviewFont_(placed->family, *file);
  co_return placed;
}

base::Future<std::optional<std::string>> StudioFontLibraries::pickFontFile_(std::string label) {
  // Without a dialog the answer is the same ready, empty result as a cancelled choice, so the
  // imports need no extra case.
  if (!wiring_.chooseFile) return base::makeReadyFuture(std::optional<std::string>());
  FileChooserRequest request;
  request.kind = FileChooserRequest::Kind::file;
  request.title = label;
  request.filters = {{label, {"ttf", "otf"}}};
  return wiring_.chooseFile(std::move(request));
}

// The family comes from the file's name: "fonts/Inter-Bold.ttf" is cut to "Inter-Bold.ttf" and
// becomes "Inter Bold". The snapshot is left alone; a later lookup of a slug it lacks reads the
// catalogue again.
base::Future<std::optional<AiFontEntry>> StudioFontLibraries::importLocalFont() {
  base::Future<std::optional<std::string>> picking = pickFontFile_(editorLocaleTexts()->fileChooserFonts());
  const std::optional<std::string> picked = co_await picking;
  if (!picked) co_return std::nullopt;
  base::Future<std::optional<FontEntry>> adding =
      fontLibrary().addLocal(*picked, familyFromFileName(fontLibraryFileName(*picked)));
  const std::optional<FontEntry> entry = co_await adding;
  if (!entry) co_return std::nullopt;
  co_return aiFontEntryOf(*entry);
}

// The icon twin of importLocalFont, with its own dialog label and the icon library as the target.
base::Future<std::optional<AiIconFontEntry>> StudioFontLibraries::importLocalIcon() {
  base::Future<std::optional<std::string>> picking = pickFontFile_(editorLocaleTexts()->fileChooserIconFonts());
  const std::optional<std::string> picked = co_await picking;
  if (!picked) co_return std::nullopt;
  base::Future<std::optional<IconFontEntry>> adding =
      iconLibrary().addLocal(*picked, familyFromFileName(fontLibraryFileName(*picked)));
  const std::optional<IconFontEntry> entry = co_await adding;
  if (!entry) co_return std::nullopt;
  co_return aiIconEntryOf(*entry);
}

// The icon check starts only after the font check has ended, and its results are appended, which
// gives the promised order.
base::Future<std::vector<VendoredArtifactStatus>> StudioFontLibraries::outdatedVendored(std::string root) {
  base::Future<std::vector<VendoredArtifactStatus>> fonts = fontLibrary().outdatedVendored(root);
  std::vector<VendoredArtifactStatus> statuses = co_await fonts;
  base::Future<std::vector<VendoredArtifactStatus>> icons = iconLibrary().outdatedVendored(root);
  std::vector<VendoredArtifactStatus> iconStatuses = co_await icons;
  for (VendoredArtifactStatus& status : iconStatuses) statuses.push_back(std::move(status));
  co_return statuses;
}

// Drops the extension, turns each run of dashes and underscores into one space and trims the ends:
// "Inter__Bold-.ttf" becomes "Inter__Bold-", then "Inter Bold " and finally "Inter Bold".
std::string StudioFontLibraries::familyFromFileName(const std::string& fileName) {
  std::string stem = fileName;
  const std::size_t dot = stem.rfind('.');
  // Only the last extension goes, so "A.b.ttf" keeps "A.b". A leading dot is part of the name,
  // which keeps ".ttf" from becoming empty.
  if (dot != std::string::npos && dot != 0) stem.resize(dot);
  std::string family;
  bool inRun = false;
  for (const char c : stem) {
    if (c == '-' || c == '_') {
      if (!inRun) family += ' ';
      inRun = true;
    } else {
      family += c;
      inRun = false;
    }
  }
  const std::size_t first = family.find_first_not_of(' ');
  // Reached when nothing but separators or spaces is left, as with "--.ttf", or when the name was
  // empty.
  if (first == std::string::npos) return "Custom";
  const std::size_t last = family.find_last_not_of(' ');
  return family.substr(first, last - first + 1);
}

std::string StudioFontLibraries::previewIconSlug(const std::string& slug) { return "catalog:" + slug; }

}  // namespace tovik::editor
