#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::platform {

enum class ContentCodec { none, deflate, packed, packedDeflate };

const char* wireName(ContentCodec codec);
// The codec whose wire name is exactly `text`.
std::optional<ContentCodec> tryParseContentCodec(const std::optional<std::string>& text);

// One file of a revision: its path and the hashes of its blob and of its decrypted pack.
struct ManifestFile {
  std::string path;
  std::vector<std::uint8_t> blobSha256;
  std::vector<std::uint8_t> packSha256;
  std::int64_t size = 0;
  // None when the codec's name is not one this build reads.
  std::optional<ContentCodec> codec;
  bool encrypted = true;

  static ManifestFile fromJson(const base::Json& json);
  base::Json toJson() const;
  bool operator==(const ManifestFile&) const = default;
};

}  // namespace tovik::platform
