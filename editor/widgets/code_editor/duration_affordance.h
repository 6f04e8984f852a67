#pragma once

#include <string>

namespace tovik::editor {

// A duration literal of the inline value editor: a whole amount and the unit "ms" or "s".
struct DurationAffordance {
  long long amount = 0;
  std::string unit = "ms";

  bool operator==(const DurationAffordance&) const = default;

  // "300ms", "2s", "150" (milliseconds); an amount that does not parse counts as 0.
  static DurationAffordance parse(const std::string& literal);
  // The amount in decimal directly followed by the unit.
  static std::string format(long long amount, const std::string& unit);
};

}  // namespace tovik::editor
