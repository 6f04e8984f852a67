#pragma once

// What every consumer of assets asks of a path: its extension, its media type, whether the
// renderer can draw it and whether a content revision carries it as a plaintext blob.

#include <string>
#include <string_view>

namespace tovik::project {

// The lower-cased extension of the last segment, dot included (".png"), or the empty text.
std::string tovikAssetExtension(std::string_view path);
// "application/octet-stream" for any extension outside the known table.
std::string tovikAssetMime(std::string_view path);
// .jpg .jpeg .png .gif .webp .bmp .wbmp .svg
bool isTovikRenderableImage(std::string_view path);
// The raster kinds: .png .jpg .jpeg .gif .webp .avif .bmp .ico
bool travelsAsPlaintextBlob(std::string_view path);

}  // namespace tovik::project
