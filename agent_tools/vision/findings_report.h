#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agent_tools/vision/screen_model.h"

namespace tovik::agent_tools {

// All checks, the cascade rule, then the report.
std::string checkScreen(const ScreenModel& model, const std::optional<std::string>& workspaceRoot);

// The findings grouped, errors first, as a short Markdown report of at most 20 lines.
std::string renderFindings(const std::vector<Finding>& findings, const std::optional<std::string>& workspaceRoot);

}  // namespace tovik::agent_tools
