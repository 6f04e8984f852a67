#pragma once

#include <string>
#include <string_view>

namespace tovik::agents {

// The text with A–Z lowered; the screen markers the agent's readers look for are ASCII.
std::string lowerScreenText(std::string_view text);
// The text with every run of white space removed, as the dialog and marker tests compare it.
std::string squeezeWhitespace(std::string_view text);
// One line of the raw terminal log for an output chunk: the decoded text without escape
// sequences, each run of white space one space, trimmed and cut to 400 characters; empty when
// nothing is left.
std::string rawPtyLogText(std::string_view chunk);

}  // namespace tovik::agents
