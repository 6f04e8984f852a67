/*
 * Splits a literal into unit and whole number by stripping a known suffix and parsing what
 * remains, and joins such a pair again.
 */
#include "editor/widgets/code_editor/duration_affordance.h"

#include <charconv>


namespace tovik::editor {

namespace {

bool durationEndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

DurationAffordance DurationAffordance::parse(const std::string& literal) {
  DurationAffordance duration;
  std::string number = literal;
  // Tested before "s", since "300ms" ends in that too and would leave "300m", which is no whole
  // number.
  if (durationEndsWith(number, "ms")) {
    number.resize(number.size() - 2);
  } else if (durationEndsWith(number, "s")) {
    duration.unit = "s";
    number.resize(number.size() - 1);
  }
  long long amount = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), amount);
  // The number must fill the rest: "1.5s" stops at the point and gives 0 with the unit "s".
  if (error == std::errc() && end == number.data() + number.size()) duration.amount = amount;
  return duration;
}

std::string DurationAffordance::format(long long amount, const std::string& unit) {
  return std::to_string(amount) + unit;
}

}  // namespace tovik::editor
