#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::preview_engine {

// Project files of the previewed document: a path is looked for from the project folder (the
// parent of the document's folder), then from the document's folder; texts prefer the unsaved
// ones. Nothing outside the project folder is read.
class PreviewFileDataLoader final : public render::TovikDataLoaderInterface, public render::TovikBytesLoaderInterface {
 public:
  struct Sources {
    std::function<std::string()> baseFolder;
    std::function<const std::map<std::string, std::string>&()> unsaved;
  };
  explicit PreviewFileDataLoader(Sources sources) : sources_(std::move(sources)) {}

  base::Future<std::optional<std::string>> loadString(const std::string& path) override;
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path) override;
  // The candidates of a path, inside the project only.
  std::vector<std::string> candidatesFor(const std::string& path) const;

 private:
  Sources sources_;
};

}  // namespace tovik::preview_engine
