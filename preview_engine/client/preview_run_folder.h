#pragma once

// A private folder (mode 0700) of this run of the guest, made on first use and removed with its
// last holder: what the preview keeps while no project is open stays out of a folder that other
// users and other runs share.

#include <optional>
#include <string>

#include "base/files/temp_dir.h"

namespace tovik::preview_engine {

class PreviewRunFolder {
 public:
  // Throws base::FileError when the folder cannot be made.
  const std::string& path();

 private:
  std::optional<base::TempDir> folder_;
};

}  // namespace tovik::preview_engine
