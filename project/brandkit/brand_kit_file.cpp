/*
 * Moves a kit between its folder and memory: reading turns the file's text into JSON and then into
 * a kit, and writing goes the opposite way.
 */
#include "project/brandkit/brand_kit_file.h"

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "project/manifest/document_decoding.h"
#include "project/manifest/guarded_write.h"
#include "project/manifest/project_document_read.h"

namespace tovik::project {

BrandKit decodeBrandKit(std::string_view text) {
  return BrandKit::fromJson(decodeDocumentObject(text, kBrandKitFileName));
}

std::string encodeBrandKitText(const BrandKit& kit) { return base::writePrettyJson(kit.toJson()); }

std::optional<BrandKit> readBrandKitFile(const std::string& kitFolder) {
  const std::string path = base::joinPath(kitFolder, kBrandKitFileName);
  // Only a missing file means no kit; a present but unreadable one throws, so callers can tell the
  // two apart.
  if (!base::pathExists(path)) return std::nullopt;
  return decodeBrandKit(readProjectDocumentText(path));
}

void writeBrandKitFile(const std::string& kitFolder, const BrandKit& kit) {
  // The callback decodes just to see whether that throws, and drops the kit it builds.
  writeOverReadableOnly(base::joinPath(kitFolder, kBrandKitFileName), encodeBrandKitText(kit),
                        kBrandKitFileName, [](std::string_view text) { (void)decodeBrandKit(text); });
}

}  // namespace tovik::project
