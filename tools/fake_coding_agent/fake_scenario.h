#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace fake_agent {

// The scenario named by FAKE_CLAUDE_SCENARIO: {"startup": [steps], "turns": [{"steps": [steps]}]};
// an empty object without one.
nlohmann::json loadScenario();

// Appends one JSON line to the file named by FAKE_CLAUDE_DUMP, when set.
void dump(const nlohmann::json& event);

}  // namespace fake_agent
