#pragma once

#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::platform {

// Where an artifact can be downloaded from.
struct StoreSource {
  std::string type = "ours";
  std::string role = "primary";
  std::string url;

  // None for an element that is not an object with a non-empty text "url".
  static std::optional<StoreSource> fromJson(const base::Json& json);
  base::Json toJson() const;
  bool operator==(const StoreSource&) const = default;
};

// A JSON value as text: a text as it is, anything else as its JSON form.
std::string storeText(const base::Json& value);

}  // namespace tovik::platform
