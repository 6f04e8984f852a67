#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::project {

// One conflict of a file merged with conflict markers; each side's lines joined with "\n".
struct ConflictRegion {
  std::string ours;
  std::string theirs;
  std::optional<std::string> base;  // absent when the markers carry no ancestor section
  bool operator==(const ConflictRegion&) const = default;
};

// The complete conflict regions in order; a region the text ends inside is dropped.
std::vector<ConflictRegion> parseConflictMarkers(std::string_view text);

}  // namespace tovik::project
