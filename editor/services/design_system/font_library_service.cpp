/*
 * Supplies the font-specific parts of the shared artifact library: its fixed folders and category,
 * and the mapping of store artifacts and imported-file records to the same entry type. The record
 * written for an import is the one read back into a local entry, so their keys must agree.
 */
#include "editor/services/design_system/font_library_service.h"

#include "base/json/json.h"
#include "platform/store/store_artifact.h"

namespace tovik::editor {
namespace {

// Overwrites these three fields whatever the caller put there and passes the rest through. It runs
// in the constructor's initializer, so the base class starts with the final settings.
ArtifactLibrarySettings fontLibrarySettings(ArtifactLibrarySettings settings) {
  settings.category = "font";
  settings.kitFolder = "assets/fonts";
  settings.projectFolder = "data/fonts";
  return settings;
}

// A missing or null key gives the fallback; a value that is no string is kept as its JSON text, so
// 400 becomes "400".
std::string fontRecordText(const base::Json& record, const char* key, const std::string& fallback) {
  auto found = record.find(key);
  if (found == record.end() || found->is_null()) return fallback;
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

FontLibraryService::FontLibraryService(ArtifactLibrarySettings settings)
    : ArtifactLibraryService<FontEntry>(fontLibrarySettings(std::move(settings))) {}

FontEntry FontLibraryService::mapArtifact(const platform::StoreArtifact& artifact, bool cached) const {
  FontEntry entry;
  entry.slug = artifact.id;
  entry.family = artifactExtraText(artifact, "family").value_or(artifact.id);
  entry.version = artifact.version;
  entry.sub = artifactExtraText(artifact, "sub").value_or("sans");
  // Subsets that are no strings are kept as JSON text; without an array the list stays empty.
  for (const auto& [name, value] : artifact.extra)
    if (name == "subsets" && value->is_array())
      for (const base::Json& subset : *value)
        entry.subsets.push_back(subset.is_string() ? subset.get<std::string>() : subset.dump());
  entry.variable = artifactExtraFlag(artifact, "variable");
  entry.cached = cached;
  entry.license = artifact.license;
  return entry;
}

FontEntry FontLibraryService::localEntry(const std::string& slug, const base::Json& record) const {
  FontEntry entry;
  entry.slug = slug;
  entry.family = fontRecordText(record, "family", slug);
  // An imported file has no store version, so it gets a constant one.
  entry.version = "1";
  entry.sub = fontRecordText(record, "sub", "sans");
  entry.variable = true;
  entry.cached = true;
  entry.local = true;
  return entry;
}

// localEntry reads "family" and "sub" back; rename those keys in both places.
base::Json FontLibraryService::localRecord(const std::string& family, const std::string& ext) const {
  return base::Json{{"family", family}, {"sub", "sans"}, {"ext", ext}};
}

}  // namespace tovik::editor
