#pragma once

#include <string>

namespace tovik::agent_tools {

class ScreenModel;

// A compact indented outline of the screen: one line per kept element, wrappers that add
// nothing left out, runs of identical siblings folded into one line.
std::string describeScreen(const ScreenModel& model);

}  // namespace tovik::agent_tools
