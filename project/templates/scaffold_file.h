#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovik::project {

// One file of a new project: text, or bytes for a binary file (whose content is then empty).
struct ScaffoldFile {
  // Relative to the project folder, segments separated by "/".
  std::string path;
  std::string content;
  std::optional<std::vector<std::uint8_t>> bytes;

  static ScaffoldFile text(std::string path, std::string content) {
    return ScaffoldFile{std::move(path), std::move(content), std::nullopt};
  }
  static ScaffoldFile binary(std::string path, std::vector<std::uint8_t> bytes) {
    return ScaffoldFile{std::move(path), {}, std::move(bytes)};
  }
};

}  // namespace tovik::project
