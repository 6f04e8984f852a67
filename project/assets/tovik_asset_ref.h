#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik::project {

// Where a picture or file named by a document comes from.
struct TovikAssetRef {
  enum class Kind { network, inlineData, project, invalid };
  Kind kind = Kind::invalid;
  // The address for network and inline data, the path without a leading slash for project
  // files, the text as given for an invalid reference.
  std::string text;
  // Why an invalid reference cannot be used, as the studio shows it (in Russian); empty otherwise.
  std::string reason;

  // Never fails: text that names nothing usable gives an invalid reference with its reason.
  static TovikAssetRef parse(const std::optional<std::string>& text);
  bool operator==(const TovikAssetRef&) const = default;
};

// The extension of the last path segment with its dot, in lower case; empty when it has none.
std::string tovikAssetExtension(std::string_view path);

// Whether the renderer draws the file as a picture: a raster extension or ".svg".
bool isTovikRenderableImage(std::string_view path);

}  // namespace tovik::project
