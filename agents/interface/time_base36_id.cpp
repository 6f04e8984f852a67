/*
 * Builds an id from a prefix and the system clock's microseconds written in base 36.
 */
#include "agents/interface/time_base36_id.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace tovik::agents {

std::string timeBase36Id(const std::string& prefix) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  // A clock set before the epoch counts as 0, since a negative count would wrap to a huge number.
  std::uint64_t rest = static_cast<std::uint64_t>(std::max<std::int64_t>(micros, 0));
  std::string digits;
  // The body runs at least once, so 0 gives "0". Digits come lowest first: 71 yields "z1",
  // reversed to "1z".
  do {
    digits += "0123456789abcdefghijklmnopqrstuvwxyz"[rest % 36];
    rest /= 36;
  } while (rest > 0);
  std::reverse(digits.begin(), digits.end());
  return prefix + digits;
}

}  // namespace tovik::agents
