#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/catalog/tovik_theme_catalog.h"
#include "base/async/future.h"
#include "render/components/theme/tovik_theme_controller.h"

namespace tovik::editor {

class LocalEditorFileSystem;

// The two files layered over the studio's base theme for one mode, as absolute paths. The
// project path is the mode's top layer and takes writes; both are none while no project is open.
struct ThemeLayerPaths {
  std::optional<std::string> kitPath;
  std::optional<std::string> projectPath;
  bool operator==(const ThemeLayerPaths&) const = default;
};
using ThemeLayerPathsOf = std::function<base::Future<ThemeLayerPaths>(const std::string& mode)>;

// Mode name to its catalogue, in the order the modes were asked for.
using ThemeCatalogsByMode = std::vector<std::pair<std::string, analysis::TovikThemeCatalog>>;

// Reads a project's merged theme tokens per mode and writes single tokens into the project's own
// layer file, refusing values that do not fit the base token's kind. Made anew for each use.
// survives-wait(this): made for one read or write by the design-system controller, which holds
// it in the frame that awaits it.
class ThemeTokenEditor {
 public:
  ThemeTokenEditor(std::shared_ptr<LocalEditorFileSystem> files, std::string projectRoot,
                   render::TovikThemeDocuments baseDocuments, ThemeLayerPathsOf layerPaths);

  // Never fails: a missing, unreadable or invalid layer counts as absent or empty.
  [[nodiscard]] base::Future<ThemeCatalogsByMode> read(std::vector<std::string> modes) const;
  // Sets the token (a value) or removes it (none). None on success, also when there was nothing
  // to remove; otherwise the message to show, and the file is left untouched. A file system
  // failure, or a target outside the project, reaches the caller as an error.
  [[nodiscard]] base::Future<std::optional<std::string>> write(std::string mode, std::string path,
                                                               std::optional<std::string> value) const;

 private:
  base::Future<std::optional<std::string>> readLayer(std::optional<std::string> path) const;
  base::Future<analysis::TovikThemeCatalog> readMode(std::string mode) const;

  std::shared_ptr<LocalEditorFileSystem> files_;
  std::string projectRoot_;
  render::TovikThemeDocuments baseDocuments_;
  ThemeLayerPathsOf layerPaths_;
};

}  // namespace tovik::editor
