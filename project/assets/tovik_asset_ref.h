#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "project/assets/tovik_asset_media.h"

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

  // Of a project file: the extension of its path (tovikAssetExtension) and its address from a
  // site root ("/" + path); empty for the other kinds.
  std::string extension() const;
  std::string url() const;
  // For logs: "TovikProjectAsset(path)", "TovikNetworkAsset(address)", "TovikInlineAsset(data)"
  // (never the data itself), "TovikInvalidAsset(\"raw\": reason)".
  std::string toString() const;
  bool operator==(const TovikAssetRef&) const = default;
};

}  // namespace tovik::project
