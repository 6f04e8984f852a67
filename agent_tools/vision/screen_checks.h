#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agent_tools/vision/screen_model.h"

namespace tovik::agent_tools {

// The fifteen checks, in the order they run on every frame.
const std::vector<ScreenCheck>& screenChecks();

// Every check's findings, in list order.
std::vector<Finding> runScreenChecks(const ScreenModel& model);

// The findings without those inside an element that already overflows or was never laid out.
std::vector<Finding> suppressCascade(const ScreenModel& model, std::vector<Finding> findings);

}  // namespace tovik::agent_tools
