#pragma once

// The live preview's requests whose values are the agent's own JSON values.

#include <optional>
#include <string>

#include "base/json/json.h"

namespace tovik::agent_tools {

struct SetStateRequest {
  std::string kind;
  std::string target;
  base::Json value;
};

struct SetDataRequest {
  std::string path;
  std::string key;
  base::Json value;
};

struct RecordsRequest {
  std::string action;
  std::optional<std::string> collection;
  // The records to append, for "fill".
  std::optional<base::Json> records;
};

}  // namespace tovik::agent_tools
