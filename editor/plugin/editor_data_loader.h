#pragma once

#include <functional>
#include <optional>
#include <string>

#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::editor {

// Reads files of whichever project is open at the time of the read, by project-relative path;
// without an open project, and for paths that would leave it, every read gives none.
class EditorDataLoader : public render::TovikDataLoaderInterface, public render::TovikBytesLoaderInterface {
 public:
  explicit EditorDataLoader(std::function<std::optional<std::string>()> projectRoot)
      : projectRoot_(std::move(projectRoot)) {}
  base::Future<std::optional<std::string>> loadString(const std::string& path) override;
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path) override;

 private:
  std::function<std::optional<std::string>()> projectRoot_;
};

}  // namespace tovik::editor
