#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::editor_ui {

// How a stepper bounds, rounds and writes its numbers.
struct TovikStepperRules {
  std::optional<double> min;
  std::optional<double> max;
  double step = 1;
  int decimals = 0;

  double clamp(double v) const;
  // With decimal places above 0, v written with that many and read back; else v unchanged.
  double round(double v) const;
  // With decimal places, v written with that many; else v rounded to a whole number.
  std::string format(double v) const;
};

// Trimmed text read as a whole or decimal number; none when it is not one.
std::optional<double> tovikStepperParse(std::string_view text);

// What a stepper does with presses, drags and typing: its own current value (none until the user
// changes it), the drag in progress and the calls of its owner's callbacks.
class TovikStepperModel {
 public:
  TovikStepperModel(TovikStepperRules rules, double given) : rules_(rules), given_(given) {}

  std::function<void(double)> onChanged;
  std::function<void(double)> onCommit;
  // Rewrites the field's text.
  std::function<void(const std::string&)> setText;

  double current() const { return own_.value_or(given_); }
  const TovikStepperRules& rules() const { return rules_; }
  void setRules(const TovikStepperRules& rules) { rules_ = rules; }

  // Minus or plus: one step down or up, reported live and committed.
  void bump(int direction);
  // A horizontal drag by dx pixels: one step for every 4 pixels dragged since it started.
  void dragBy(double dx);
  // The drag ended or was cancelled: commits the value it reached.
  void dragEnd();
  // The field's text changed: a number is taken, clamped but not rounded, without rewriting it.
  void typed(std::string_view text);
  // Enter or focus loss: a number is committed, clamped.
  void submitted(std::string_view text);
  // The owner hands a value. Ignored while the field has focus; otherwise the own value is
  // dropped and the text follows when it would read differently.
  void ownerValue(double value, bool fieldFocused, const std::string& fieldText);

 private:
  void change(double value);
  TovikStepperRules rules_;
  double given_;
  std::optional<double> own_;
  std::optional<double> dragStart_;
  double dragDistance_ = 0;
};

}  // namespace tovik::editor_ui
