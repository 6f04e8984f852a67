/*
 * Debug control being off, a variable being unset and one being empty all give the same empty
 * optional, which the certificate path turns into "".
 */
#include "editor/core/debug/debug_overrides.h"

#include <cstdlib>

#include "editor/core/debug/debug_control_server.h"

namespace tovik::editor {

std::optional<std::string> debugOverride(const char* name) {
  if (!DebugControlServer::enabled()) return std::nullopt;
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::string platformCaFile() { return debugOverride("TOVIK_CA_FILE").value_or(""); }

}  // namespace tovik::editor
