#pragma once

#include "editor/services/design_system/artifact_library_service.h"

namespace tovik::editor {

// The library's fonts: store artifacts of the category "font" and imported font files, copied
// into a kit's "assets/fonts".
class FontLibraryService final : public ArtifactLibraryService<FontEntry> {
 public:
  // `settings` without category and kit folder: this library sets them.
  explicit FontLibraryService(ArtifactLibrarySettings settings);

 protected:
  FontEntry mapArtifact(const platform::StoreArtifact& artifact, bool cached) const override;
  FontEntry localEntry(const std::string& slug, const base::Json& record) const override;
  base::Json localRecord(const std::string& family, const std::string& ext) const override;
};

}  // namespace tovik::editor
