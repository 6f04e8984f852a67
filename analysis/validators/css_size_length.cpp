/*
 * Decides whether a written size is usable by trimming it and trying it first as a plain number,
 * then as a number with a unit; either is enough, and empty text is refused.
 */
#include "analysis/validators/css_size_length.h"

#include <array>

#include "analysis/source/script_text.h"
#include "base/text/ascii.h"

namespace tovik::analysis {

namespace {

// An integer or a decimal, optionally signed.
bool readsAsNumber(std::string_view text) {
  std::size_t i = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  std::size_t digits = 0;
  while (i < text.size() && base::isAsciiDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && base::isAsciiDigit(text[i])) ++i, ++digits;
  }
  // At least one digit is required, so "-" and "." fail while "5." and ".5" pass.
  return digits > 0 && i == text.size();
}

// "-?[\d.]+" followed by a size unit, and nothing else.
bool hasSizeUnit(std::string_view text) {
  // Only a minus is skipped here: "+5" passes as a number, "+5px" does not.
  std::size_t i = text.starts_with('-') ? 1 : 0;
  const std::size_t start = i;
  while (i < text.size() && (base::isAsciiDigit(text[i]) || text[i] == '.')) ++i;
  if (i == start) return false;
  static constexpr std::array<std::string_view, 12> kUnits{"px",  "svw",  "svh",  "lvw", "lvh", "dvw",
                                                           "dvh", "vmin", "vmax", "vw",  "vh",  "%"};
  // The rest must equal a unit exactly, so "10 px" and "10PX" are refused.
  const std::string_view unit = text.substr(i);
  for (const std::string_view known : kUnits) {
    if (unit == known) return true;
  }
  return false;
}

}  // namespace

bool isCssSizeLength(std::string_view written) {
  const std::string_view text = trimScript(written);
  if (text.empty()) return false;
  return readsAsNumber(text) || hasSizeUnit(text);
}

}  // namespace tovik::analysis
