#pragma once

#include <set>
#include <string>

namespace tovik::analysis {

// The open project's files under its data folder, as project-relative paths with "/".
struct TovikAssetCatalog {
  std::set<std::string> paths;

  friend bool operator==(const TovikAssetCatalog&, const TovikAssetCatalog&) = default;

  [[nodiscard]] bool isEmpty() const { return paths.empty(); }
  [[nodiscard]] bool has(const std::string& path) const { return paths.contains(path); }
};

}  // namespace tovik::analysis
