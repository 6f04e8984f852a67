#include "analysis/validators/css_size_length.h"

#include <array>

namespace tovik::analysis {

bool isCssSizeLength(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
  }
  if (!digits) return false;
  const std::string_view unit = text.substr(i);
  if (unit.empty()) return true;
  static constexpr std::array<std::string_view, 15> kUnits = {"px", "em",   "rem",  "%",  "vw", "vh", "vmin", "vmax",
                                                              "pt", "cm",   "mm",   "in", "pc", "ex", "ch"};
  for (std::string_view known : kUnits) {
    if (unit == known) return true;
  }
  return false;
}

}  // namespace tovik::analysis
