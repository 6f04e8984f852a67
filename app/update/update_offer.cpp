/*
 * Turns version text into a build number without exceptions, and gives verification results the
 * names that UpdateRefused puts into its message.
 */
#include "app/update/update_offer.h"

#include <cctype>
#include <limits>

namespace tovik::app::update {

std::optional<std::int64_t> parseBuildNumber(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // The sign is already gone, so "-0x1F" is read as hexadecimal and gives -31. A bare "0x" stays
  // decimal and fails at the "x"; "010" is ten, not octal.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
      digit = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    } else {
      return std::nullopt;
    }
    // Tests for overflow before multiplying. With 922337203685477580 read so far, a final 7 just
    // fits the largest int64, while an 8 is refused.
    if (value > (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
      return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
  }
  const auto number = static_cast<std::int64_t>(value);
  // The magnitude never exceeds the largest int64, so negating it cannot overflow; the smallest
  // int64 is therefore refused as out of range.
  return negative ? -number : number;
}

const char* nameOf(VerificationResult result) {
  switch (result) {
    case VerificationResult::ok:
      return "ok";
    case VerificationResult::notNewer:
      return "notNewer";
    case VerificationResult::brokenSignature:
      return "brokenSignature";
  }
  // Reached only for a value outside the enum, which is then named as a refusal, not as "ok".
  return "brokenSignature";
}

UpdateRefused::UpdateRefused(VerificationResult result)
    : std::runtime_error(std::string("refused to install the downloaded bundle: ") + nameOf(result)),
      result_(result) {}

}  // namespace tovik::app::update
