/*
 * Supplies the icon-font parts of the shared artifact library: fixed folders and category, and the
 * mapping of store artifacts and imported-file records to one entry type. Store entries take their
 * family from the artifact's extra data, local ones from their JSON record, and both fall back to
 * the slug.
 */
#include "editor/services/design_system/icon_font_library_service.h"

#include "base/json/json.h"
#include "platform/store/store_artifact.h"

namespace tovik::editor {
namespace {

// Replaces these three fields even if the caller set them; the others pass through to the base
// class.
ArtifactLibrarySettings iconLibrarySettings(ArtifactLibrarySettings settings) {
  settings.category = "iconfont";
  settings.kitFolder = "assets/icons";
  settings.projectFolder = "data/icons";
  return settings;
}

}  // namespace

IconFontLibraryService::IconFontLibraryService(ArtifactLibrarySettings settings)
    : ArtifactLibraryService<IconFontEntry>(iconLibrarySettings(std::move(settings))) {}

IconFontEntry IconFontLibraryService::mapArtifact(const platform::StoreArtifact& artifact,
                                                  bool cached) const {
  IconFontEntry entry;
  entry.slug = artifact.id;
  entry.family = artifactExtraText(artifact, "family").value_or(artifact.id);
  entry.version = artifact.version;
  entry.styled = artifactExtraFlag(artifact, "styled");
  entry.cached = cached;
  entry.license = artifact.license;
  return entry;
}

IconFontEntry IconFontLibraryService::localEntry(const std::string& slug, const base::Json& record) const {
  IconFontEntry entry;
  entry.slug = slug;
  auto family = record.find("family");
  // Missing and null both give the slug; a value that is no string is kept as its JSON text.
  entry.family = family == record.end() || family->is_null()
                     ? slug
                     : (family->is_string() ? family->get<std::string>() : family->dump());
  entry.version = "1";
  auto styled = record.find("styled");
  // The type is tested before get<bool>(), which throws on anything but a boolean. The text "true"
  // therefore counts as not styled.
  entry.styled = styled != record.end() && styled->is_boolean() && styled->get<bool>();
  entry.cached = true;
  entry.local = true;
  return entry;
}

// Imports start unstyled; localEntry reads "family" and "styled" back under these names.
base::Json IconFontLibraryService::localRecord(const std::string& family, const std::string& ext) const {
  return base::Json{{"family", family}, {"styled", false}, {"ext", ext}};
}

}  // namespace tovik::editor
