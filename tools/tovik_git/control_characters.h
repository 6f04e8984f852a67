#pragma once

// Texts the engine answers come partly from remotes (an ERR packet, a branch name, a commit
// message): a terminal control in them (ESC]0;…BEL, ESC[2J, CSI as U+009B) would act on whatever
// shows the text, so answers carry none. Line breaks and tabs stay.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace tovik_git {

// True when the text holds a C0 control other than a line break, carriage return or tab, DEL,
// or a C1 control (U+0080–U+009F as UTF-8).
bool hasControlCharacters(std::string_view text);

// The text without those controls.
std::string withoutControlCharacters(std::string_view text);

// Every string of the answer, keys included, without those controls.
void removeControlCharacters(nlohmann::ordered_json& answer);

}  // namespace tovik_git
