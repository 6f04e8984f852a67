#include "language/values/js_to_fixed.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "language/values/tovik_value.h"

namespace tovik::language {

std::string jsToFixed(double value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::fabs(value) >= 1e21) return jsNumberToString(value);
  bool negative = value < 0;
  double magnitude = std::fabs(value);
  // glibc prints the exact decimal expansion of a double; 1100 places hold every fraction bit.
  std::vector<char> buffer(1200);
  int written = std::snprintf(buffer.data(), buffer.size(), "%.1100f", magnitude);
  std::string exact(buffer.data(), static_cast<std::size_t>(written));
  std::size_t point = exact.find('.');
  std::string integer = exact.substr(0, point);
  std::string fraction = exact.substr(point + 1);
  std::string kept = integer + fraction.substr(0, static_cast<std::size_t>(digits));
  // Round half up on the magnitude: the exact value is at least half way when the next digit is >= 5.
  if (fraction[static_cast<std::size_t>(digits)] >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0) {
      if (kept[static_cast<std::size_t>(i)] == '9') {
        kept[static_cast<std::size_t>(i)] = '0';
        --i;
      } else {
        ++kept[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (i < 0) kept.insert(kept.begin(), '1');
  }
  std::size_t integerDigits = kept.size() - static_cast<std::size_t>(digits);
  std::string out = kept.substr(0, integerDigits);
  if (digits > 0) out += "." + kept.substr(integerDigits);
  bool allZero = out.find_first_not_of("0.") == std::string::npos;
  if (negative && !(allZero && value == 0)) out.insert(out.begin(), '-');
  return out;
}

}  // namespace tovik::language
