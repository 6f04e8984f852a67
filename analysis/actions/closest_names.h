#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik::analysis {

// Edit distance with unit costs, comparing UTF-16 code units exactly (no case folding).
[[nodiscard]] int levenshtein(std::string_view a, std::string_view b);

struct ClosestNameOptions {
  int limit = 3;
  int maxDistance = 3;
};

// The candidates within `maxDistance` of the target, nearest first; ties keep the given order.
[[nodiscard]] std::vector<std::string> closestNames(std::string_view target, const std::vector<std::string>& candidates,
                                                    ClosestNameOptions options = {});

}  // namespace tovik::analysis
