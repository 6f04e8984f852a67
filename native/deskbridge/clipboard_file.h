#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovik::deskbridge {

// The file behind the clipboard, read through xclip: the first local file of a copied file
// list, else a copied PNG or BMP image saved as a new private PNG file. None otherwise.
std::optional<std::string> pasteboardFile();

// The first local file of a text/uri-list, decoded; none when it names none.
std::optional<std::string> firstLocalFileOfUriList(const std::string& uriList);

// A new file for a pasted image: created exclusively with mode 0600 in a 0700 folder of the
// user's runtime folder, never replacing a file. Writes `bytes` and gives the path.
std::optional<std::string> writePrivatePastedFile(const std::vector<uint8_t>& bytes);

// The PNG form of an uncompressed 24- or 32-bit BMP file; none for anything else.
std::optional<std::vector<uint8_t>> pngFromBmp(const std::vector<uint8_t>& bmp);

}  // namespace tovik::deskbridge
