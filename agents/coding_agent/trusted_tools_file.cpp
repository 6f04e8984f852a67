#include "agents/coding_agent/trusted_tools_file.h"

#include <stdexcept>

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
    if (entry.is_string()) tools.push_back(entry.get<std::string>());
  }
  return tools;
}

}  // namespace tovik::agents
