#pragma once

#include "editor/services/design_system/artifact_library_service.h"

namespace tovik::editor {

// The library's icon fonts: store artifacts of the category "iconfont" and imported files,
// copied into a kit's "assets/icons".
class IconFontLibraryService final : public ArtifactLibraryService<IconFontEntry> {
 public:
  // `settings` without category and kit folder: this library sets them.
  explicit IconFontLibraryService(ArtifactLibrarySettings settings);

 protected:
  IconFontEntry mapArtifact(const platform::StoreArtifact& artifact, bool cached) const override;
  IconFontEntry localEntry(const std::string& slug, const base::Json& record) const override;
  base::Json localRecord(const std::string& family, const std::string& ext) const override;
};

}  // namespace tovik::editor
