/*
 * Reads the list of tool names from a project's file and sorts out the texts that do not have the
 * form of a name. Reading and sorting are separate, so a caller can report what was dropped.
 */
#include "agents/coding_agent/trusted_tools_file.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "base/files/file_system.h"
#include "base/json/json.h"

namespace tovik::agents {

std::vector<std::string> readTrustedTools(const std::string& path) {
  const base::Json file = base::parseJson(base::readFile(path));
  if (!file.is_object()) throw std::runtime_error(path + " is not a JSON object");
  std::vector<std::string> tools;
  if (!file.contains("trusted")) return tools;
  const base::Json& trusted = file["trusted"];
  if (!trusted.is_array()) throw std::runtime_error("\"trusted\" in " + path + " is not an array");
  for (const base::Json& entry : trusted) {
    // Entries that are not strings are skipped and do not appear among the dropped texts.
    if (entry.is_string()) tools.push_back(entry.get<std::string>());
  }
  return tools;
}

bool isAgentToolName(std::string_view text) {
  if (text.empty() || text.size() > kMaxAgentToolNameBytes || text.front() == '-') return false;
  // ASCII ranges only: a space, a comma or any byte of an accented letter rejects the whole text.
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '*' || c == ':' || c == '(' || c == ')';
  });
}

TrustedToolNames sortTrustedToolNames(const std::vector<std::string>& texts) {
  TrustedToolNames sorted;
  std::unordered_set<std::string> seen;
  for (const std::string& text : texts) {
    // "Read", "-x", "Read" give names "Read" and dropped "-x". Repeated dropped texts are all
    // kept.
    if (!isAgentToolName(text)) {
      sorted.dropped.push_back(text);
    } else if (seen.insert(text).second) {
      sorted.names.push_back(text);
    }
  }
  return sorted;
}

}  // namespace tovik::agents
