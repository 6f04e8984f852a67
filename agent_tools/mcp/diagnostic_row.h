#pragma once

// One finding of the studio's diagnostics as the diagnostics tool lists it, handed over as it is
// rather than as a JSON tree made and read back for every call.

#include <cstdint>
#include <string>
#include <vector>

namespace tovik::agent_tools {

struct DiagnosticRow {
  std::string file;
  // Both counted from 1; a column of 0 is not told.
  std::int64_t line = 0;
  std::int64_t column = 0;
  std::string code;
  std::string severity;
  std::string origin;
  std::string message;
  // Whether the code has a mechanical repair.
  bool fixable = false;
  // The titles of the repairs on offer.
  std::vector<std::string> fixes;
};

}  // namespace tovik::agent_tools
