#pragma once

// A logo picked on disk copied into a brand kit of the library.

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor/core/fs/portal_file_chooser.h"

namespace tovik::editor {

struct BrandKitLogoUploadWiring {
  // The kit folder of a uid, found among the listed kits; none for an unknown uid.
  std::function<base::Future<std::optional<std::string>>(std::string uid)> kitRootByUid;
  // The open-file dialog; none when cancelled.
  std::function<base::Future<std::optional<std::string>>(FileChooserRequest request)> chooseFile;
};

// Asks for an image (svg, png, webp, jpg, jpeg) and writes it to "assets/" + its file name in the
// kit folder, replacing a file of that name. Answers that kit-relative path; none for an unknown
// uid (before any dialog), a cancel, or a pick that names no file.
base::Future<std::optional<std::string>> uploadLogoAsset(BrandKitLogoUploadWiring wiring, std::string uid);

}  // namespace tovik::editor
