#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/json.h"

namespace tovik::project {

// Segments of a flattened key are joined with U+0001.
inline constexpr char kFlatKeySeparator = '\x01';

struct KeyMergeResult {
  base::Json merged = base::Json::object();
  std::vector<std::string> conflicts;  // flattened keys, sorted by UTF-16 code units
  int oursChanged = 0;
  int theirsChanged = 0;
  bool operator==(const KeyMergeResult&) const = default;
};

// Three-way merge key by key of three JSON objects.
KeyMergeResult mergeByKey(const base::Json& base, const base::Json& ours, const base::Json& theirs);

// Absent when a text is not JSON or not an object; an absent base counts as "{}".
std::optional<KeyMergeResult> mergeJsonTextByKey(const std::optional<std::string>& baseText,
                                                 std::string_view oursText, std::string_view theirsText);

// Two-space indented JSON followed by one "\n".
std::string encodeMerged(const base::Json& value);

}  // namespace tovik::project
