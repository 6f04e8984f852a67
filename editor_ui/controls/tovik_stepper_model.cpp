/*
 * Turns presses, drags, typed text and owner values into one current number and reports it. A
 * value set by the user overrides the owner's until ownerValue accepts a new one.
 */
#include "editor_ui/controls/tovik_stepper_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text/ascii.h"

namespace tovik::editor_ui {

double TovikStepperRules::clamp(double v) const {
  if (min && v < *min) v = *min;
  if (max && v > *max) v = *max;
  return v;
}

// With 2 places, 0.30000000000000004 becomes "0.30" and reads back as 0.3, so repeated steps don't
// build up binary error.
double TovikStepperRules::round(double v) const {
  if (decimals <= 0) return v;
  return std::strtod(format(v).c_str(), nullptr);
}

std::string TovikStepperRules::format(double v) const {
  // The largest double has 309 whole digits; with sign, point, 20 places and terminator that makes
  // 332 characters.
  char text[400];
  if (decimals != 0)
    std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : std::min(decimals, 20), v);
  else
    std::snprintf(text, sizeof text, "%.0f", std::round(v));
  return text;
}

std::optional<double> tovikStepperParse(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
    text.remove_suffix(1);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && base::isAsciiDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && base::isAsciiDigit(text[i])) ++i, ++digits;
  }
  // Accepts "-3", ".5" and "7.", but not "-", "1e3" or "1,5".
  if (digits == 0 || i != text.size()) return std::nullopt;
  // The copy supplies the terminating null that strtod needs and a string_view may lack.
  return std::strtod(std::string(text).c_str(), nullptr);
}

void TovikStepperModel::change(double value) {
  own_ = value;
  if (setText) setText(rules_.format(value));
  if (onChanged) onChanged(value);
}

void TovikStepperModel::bump(int direction) {
  const double r = rules_.round(rules_.clamp(current() + direction * rules_.step));
  change(r);
  if (onCommit) onCommit(r);
}

// Counts from the starting value, not the latest one. From 10 with step 1, moving 3 pixels gives
// round(0.75) = 1, so 11; 3 more give round(1.5) = 2, so 12.
void TovikStepperModel::dragBy(double dx) {
  if (!dragStart_) dragStart_ = current();
  dragDistance_ += dx;
  const double steps = std::round(dragDistance_ / 4);
  const double r = rules_.round(rules_.clamp(*dragStart_ + steps * rules_.step));
  if (r != current()) change(r);
}

void TovikStepperModel::dragEnd() {
  // Read before the reset, so an end without any movement commits nothing.
  const bool dragging = dragStart_.has_value();
  dragStart_.reset();
  dragDistance_ = 0;
  if (dragging && onCommit) onCommit(current());
}

void TovikStepperModel::typed(std::string_view text) {
  const auto number = tovikStepperParse(text);
  if (!number) return;
  own_ = rules_.clamp(*number);
  if (onChanged) onChanged(*own_);
}

void TovikStepperModel::submitted(std::string_view text) {
  const auto number = tovikStepperParse(text);
  if (number && onCommit) onCommit(rules_.clamp(*number));
}

void TovikStepperModel::ownerValue(double value, bool fieldFocused, const std::string& fieldText) {
  if (fieldFocused) return;
  given_ = value;
  own_.reset();
  const std::string text = rules_.format(value);
  if (text != fieldText && setText) setText(text);
}

}  // namespace tovik::editor_ui
