#pragma once

#include <functional>
#include <vector>

#include "quillon/views/stateless_view.h"

namespace quillon {

// How a step's circle is drawn: its number, a pencil, a check, disabled or with the error sign.
enum class StepState { indexed, editing, complete, disabled, error };

enum class StepperType { vertical, horizontal };

struct Step {
  ViewRef title;
  ViewRef subtitle;
  ViewRef content;
  StepState state = StepState::indexed;
  bool isActive = false;
};

// A material-style stepper: numbered steps with the open step's content and its continue and
// cancel buttons, laid out down the page or with the step headers in a row. Tapping a header
// (not a disabled one) reports its index; the owner decides which step is open.
class Stepper : public StatelessView {
 public:
  explicit Stepper(std::vector<Step> steps, KeyRef key = nullptr)
      : StatelessView(std::move(key)), steps(std::move(steps)) {}

  std::vector<Step> steps;
  StepperType type = StepperType::vertical;
  // An index outside the steps opens none of them.
  int currentStep = 0;
  std::function<void(int step)> onStepTapped;
  // Absent: that button is shown disabled.
  std::function<void()> onStepContinue;
  std::function<void()> onStepCancel;

  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
