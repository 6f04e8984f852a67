#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovik::render {

// A file handed to the host to open, save or share: either its bytes or an address to open.
struct TovikFileRequest {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::optional<std::string> address;
  std::string fileName;
  std::string mimeType;
  bool operator==(const TovikFileRequest&) const = default;
};

}  // namespace tovik::render
