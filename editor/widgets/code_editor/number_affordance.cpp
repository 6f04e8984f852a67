#include "editor/widgets/code_editor/number_affordance.h"

#include <cmath>
#include <cstdio>

namespace tovik::editor {

std::string NumberAffordance::format(bool isInteger, double value) {
  if (isInteger) return std::to_string(static_cast<long long>(std::round(value)));
  // Two decimals, rounded half away from zero on the hundredths (not printf's binary rounding).
  const double hundredths = std::round(value * 100.0);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100.0);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.push_back('0');
  }
  if (text == "-0.0") text = "0.0";
  return text;
}

double NumberAffordance::snap(double value, double step) {
  if (step <= 0) return value;
  return std::round(value / step) * step;
}

std::string NumberAffordance::wholeText(bool isInteger, double value) {
  if (isInteger) return std::to_string(static_cast<long long>(std::round(value)));
  const double magnitude = std::fabs(value);
  std::string whole = std::to_string(static_cast<long long>(std::floor(magnitude)));
  return value < 0 ? "-" + whole : whole;
}

std::string NumberAffordance::fractionText(double value) {
  const double magnitude = std::fabs(value);
  long long digits = static_cast<long long>(std::round((magnitude - std::floor(magnitude)) * 100.0));
  if (digits > 99) digits = 99;
  std::string text = std::to_string(digits);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace tovik::editor
