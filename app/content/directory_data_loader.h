#pragma once

#include <string>

#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_content_hooks.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::app {

// Reads project files from a folder on disk. Paths that could leave the folder, by their
// segments or through a link, read as none, like every other failure.
class DirectoryDataLoader : public render::TovikDataLoaderInterface, public render::TovikBytesLoaderInterface {
 public:
  explicit DirectoryDataLoader(std::string directory) : directory_(std::move(directory)) {}
  base::Future<std::optional<std::string>> loadString(const std::string& path) override;
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path) override;
  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
};

// Reads tovik/<name>.tovik below the folder for the view path "/<name>".
render::TovikViewLoader directoryViewLoader(std::string directory);

// Whether a project-relative path stays in its folder by its text alone: no empty, "." or ".."
// segment, no backslash, no NUL, not absolute.
bool isContainedProjectPath(std::string_view path);

}  // namespace tovik::app
