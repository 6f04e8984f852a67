#pragma once

#include <memory>
#include <string>

#include "base/async/future.h"

namespace tovik::project {
struct BrandKit;
}

namespace tovik::editor {

class LocalEditorFileSystem;

// Writes a library brand kit into an application project: its theme layers under
// data/theme/brandkit, its macros document tovik/_brand.tovik imported by the entry document,
// its fonts and icon fonts in data/fonts and data/icons, and the reference in project.json.
// Clean-up deletes only files inside the project's data/fonts and data/icons, never through a
// link; kit files whose path leaves the kit folder are skipped. Keeps no state.
class BrandKitService {
 public:
  explicit BrandKitService(std::shared_ptr<LocalEditorFileSystem> files);

  // The first kit of a project moves the project's own light and dark themes to the trash, so
  // the kit's theme shows.
  [[nodiscard]] base::Future<void> apply(std::string project, project::BrandKit kit, std::string kitFolder) const;
  // Writes the generated files again; the reference and the project's own themes stay.
  [[nodiscard]] base::Future<void> refresh(std::string project, project::BrandKit kit, std::string kitFolder) const;
  [[nodiscard]] base::Future<void> detach(std::string project) const;
  // True when a theme layer or the macros document differs from what the kit makes now.
  [[nodiscard]] base::Future<bool> isStale(std::string project, project::BrandKit kit) const;

 private:
  std::shared_ptr<LocalEditorFileSystem> files_;
};

// The README written beside the kit's theme layers.
std::string brandKitReadme(const std::string& uid, const std::string& name);

}  // namespace tovik::editor
