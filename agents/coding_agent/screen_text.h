#pragma once

#include <string>
#include <string_view>

namespace tovik::agents {

// The text with A–Z lowered; the screen markers the agent's readers look for are ASCII.
std::string lowerScreenText(std::string_view text);
// The text with every run of white space removed, as the dialog and marker tests compare it.
std::string squeezeWhitespace(std::string_view text);

}  // namespace tovik::agents
