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
  bool operator==(const TovikAssetRef&) const = default;
};

}  // namespace tovik::project
