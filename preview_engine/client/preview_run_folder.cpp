/*
 * Creates the folder on first use; a failed attempt stores nothing, so the next call tries again.
 */
#include "preview_engine/client/preview_run_folder.h"

namespace tovik::preview_engine {

const std::string& PreviewRunFolder::path() {
  if (!folder_) folder_.emplace("tovik-preview-run");
  return folder_->path();
}

}  // namespace tovik::preview_engine
