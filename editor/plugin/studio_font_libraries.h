#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/core/fs/portal_file_chooser.h"
#include "editor/plugin/ai_font_entries.h"
#include "editor/services/design_system/library_entries.h"

namespace tovik::platform {
class ArtifactFetcher;
class TovikStore;
}  // namespace tovik::platform

namespace tovik::editor {

class FontLibraryService;
class IconFontLibraryService;
class LocalEditorFileSystem;

// The kit editor's font and icon font libraries: the catalogues, previews registered in the
// running studio, the icon names of an icon font, copies into a kit's folder and imports of the
// person's own font files. The two libraries share one store on the stable channel and are made
// on first use.
// survives-wait(this): made once, on first use, and kept for the studio's whole run.
class StudioFontLibraries {
 public:
  struct Wiring {
    std::shared_ptr<LocalEditorFileSystem> files;
    // The build's store manifests address ("/stable" is appended); empty for none.
    std::function<std::string()> storeManifestsBaseUrl;
    std::shared_ptr<platform::ArtifactFetcher> fetcher;
    std::string cacheRoot;
    // The library folder of the kit with this uid, or none.
    std::function<base::Future<std::optional<std::string>>(std::string uid)> kitRootByUid;
    // The open-file dialog; none when cancelled.
    std::function<base::Future<std::optional<std::string>>(FileChooserRequest request)> chooseFile;
    // Loads font bytes under a family for drawing; the toolkit's font registry when absent.
    std::function<bool(std::span<const std::uint8_t> bytes, const std::string& family)> loadFont;
  };

  explicit StudioFontLibraries(Wiring wiring);
  ~StudioFontLibraries();

  [[nodiscard]] base::Future<std::vector<AiFontEntry>> loadFontCatalog();
  [[nodiscard]] base::Future<std::vector<AiIconFontEntry>> loadIconCatalog();
  // Whether the font is now drawable under the family.
  [[nodiscard]] base::Future<bool> ensureFontPreview(std::string slug, std::string family);
  // The icon font's first 14 names in sorted order, or none.
  [[nodiscard]] base::Future<std::optional<std::vector<std::string>>> ensureIconPreview(std::string slug,
                                                                                        std::string family);
  // All icon names of the icon font, sorted, or none.
  [[nodiscard]] base::Future<std::optional<std::vector<std::string>>> iconNames(std::string slug,
                                                                                std::string family);
  // Copies the library's font into the kit's folder; none without the font, the kit or its file.
  [[nodiscard]] base::Future<std::optional<VendoredKitPath>> vendorFont(std::string kitUid, std::string slug);
  [[nodiscard]] base::Future<std::optional<VendoredKitPath>> vendorIcon(std::string kitUid, std::string slug);
  // Lets the person pick a font file and adds it to the library; none when cancelled.
  [[nodiscard]] base::Future<std::optional<AiFontEntry>> importLocalFont();
  [[nodiscard]] base::Future<std::optional<AiIconFontEntry>> importLocalIcon();
  // The copies under `root` the store has in newer versions: fonts, then icon fonts.
  [[nodiscard]] base::Future<std::vector<VendoredArtifactStatus>> outdatedVendored(std::string root);

  FontLibraryService& fontLibrary();
  IconFontLibraryService& iconLibrary();

  // The family a font file's name gives: "Inter-Bold.ttf" is "Inter Bold".
  static std::string familyFromFileName(const std::string& fileName);
  // "catalog:" and the slug: the icon set an icon font's preview is registered under.
  static std::string previewIconSlug(const std::string& slug);

 private:
  std::shared_ptr<platform::TovikStore> sharedStore_();
  base::Future<std::optional<FontEntry>> findFontEntry_(std::string slug);
  base::Future<std::optional<IconFontEntry>> findIconEntry_(std::string slug);
  base::Future<std::optional<std::vector<std::string>>> iconNamesFor_(std::string slug, std::string family);
  // Reads the file and loads it under the family; false on any failure.
  bool registerPreviewFont_(const std::string& family, const std::string& path);
  base::Future<std::optional<std::string>> pickFontFile_(std::string label);

  Wiring wiring_;
  std::shared_ptr<platform::TovikStore> store_;
  std::unique_ptr<FontLibraryService> fontLibrary_;
  std::unique_ptr<IconFontLibraryService> iconLibrary_;
  // Replaced whole by each catalogue read.
  std::shared_ptr<const std::vector<FontEntry>> fontCatalog_ = std::make_shared<std::vector<FontEntry>>();
  std::shared_ptr<const std::vector<IconFontEntry>> iconCatalog_ =
      std::make_shared<std::vector<IconFontEntry>>();
};

}  // namespace tovik::editor
