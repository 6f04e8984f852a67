/*
 * Connects the fake agent to a test through two files named in the environment: a scenario to read
 * and a log of events to append to.
 */
#include "tools/fake_coding_agent/fake_scenario.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fake_agent {

nlohmann::json loadScenario() {
  const char* path = std::getenv("FAKE_CLAUDE_SCENARIO");
  if (!path || !*path) return nlohmann::json::object();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // An unreadable file gives empty text, which makes parse throw.
  return nlohmann::json::parse(text.str());
}

void dump(const nlohmann::json& event) {
  const char* path = std::getenv("FAKE_CLAUDE_DUMP");
  if (!path || !*path) return;
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << event.dump() << "\n";
}

}  // namespace fake_agent
