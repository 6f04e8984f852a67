#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::project {

// The kit's guide for writing.
struct BrandVoice {
  std::string tone;
  std::vector<std::string> forbidden;
  std::vector<std::string> keywords;
  std::vector<std::string> good;
  std::vector<std::string> bad;

  // Absent when the value is not an object.
  static std::optional<BrandVoice> fromJson(const base::Json& value);
  base::Json toJson() const;

  bool isEmpty() const;
  bool operator==(const BrandVoice&) const = default;
};

}  // namespace tovik::project
