#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tovik::layers {

// The library folders in the order the root build file adds them: a folder may include only the
// folders before it. A folder may be nested ("platform/client"), and then it is a layer of its own.
// A library may order its own folders (`set(folder_order …)` in its build file, lowest first): they
// are layers of their own, below the library's other files and above the libraries before it.
class LayerOrder {
 public:
  explicit LayerOrder(std::vector<std::string> folders) : folders_(std::move(folders)) {}

  // Reads the folder list of the loop over `folder` in the root CMakeLists.txt, and each listed library's
  // own `folder_order`; nothing when the loop is absent.
  static std::optional<LayerOrder> fromRootBuildFile(const std::filesystem::path& sourceRoot);

  // The layer a path relative to the source root belongs to: the longest folder that holds it.
  std::optional<std::size_t> layerOf(const std::string& relativePath) const;

  // The layer of a file that includes: as layerOf, but the tests of a top-level folder are one binary
  // linking every layer the folder holds, so they sit at its highest.
  std::optional<std::size_t> includerLayerOf(const std::string& relativePath) const;

  const std::string& folder(std::size_t layer) const { return folders_[layer]; }
  const std::vector<std::string>& folders() const { return folders_; }

 private:
  std::vector<std::string> folders_;
};

}  // namespace tovik::layers
