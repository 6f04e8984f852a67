#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/screen_checks/screen_model.h"

namespace tovik::analysis {

// One check of a rendered frame: a pure function of the model.
struct ScreenCheck {
  std::string code;
  std::function<std::vector<Finding>(const ScreenModel&)> run;
};

// The checks this build runs on every frame, in their fixed order.
const std::vector<ScreenCheck>& screenChecks();

std::vector<Finding> checkEmptyText(const ScreenModel& model);
std::vector<Finding> checkZeroSize(const ScreenModel& model);

// The findings without those inside an element that already overflows or was never laid out.
std::vector<Finding> suppressCascade(const ScreenModel& model, std::vector<Finding> findings);

}  // namespace tovik::analysis
