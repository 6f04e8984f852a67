#pragma once

// How the checks write nodes and numbers into their messages.

#include <cstddef>
#include <string>
#include <string_view>

#include "agent_tools/vision/screen_model.h"

namespace tovik::agent_tools {

// "Text e5".
std::string nodeLabel(const ScreenFactNode& node);
// A whole number as an integer ("3"), else the shortest decimal that reads back ("4.5").
std::string formatScreenNumber(double value);
// Always with a digit after the point ("3.0", "2.3").
std::string formatScreenRatio(double value);
// The first `limit` UTF-16 units, with "…" when the text was longer.
std::string clipScreenText(std::string_view text, std::size_t limit);
std::string trimScreenText(std::string_view text);

}  // namespace tovik::agent_tools
