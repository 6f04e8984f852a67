#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "project/brandkit/brand_kit.h"

namespace tovik::project {

inline constexpr std::string_view kBrandKitFileName = "brandkit.json";

// The kit of a brandkit.json text; fails with a FormatError.
BrandKit decodeBrandKit(std::string_view text);
// Two-space indented JSON and one final line feed.
std::string encodeBrandKitText(const BrandKit& kit);

// The kit in the folder, or nullopt when it holds no brandkit.json; a file that does not
// read fails.
std::optional<BrandKit> readBrandKitFile(const std::string& kitFolder);
// Writes the folder's brandkit.json atomically, never over a file that does not read as a
// kit (OverwriteRefusedError).
void writeBrandKitFile(const std::string& kitFolder, const BrandKit& kit);

}  // namespace tovik::project
