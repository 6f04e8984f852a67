#pragma once

// Reading a tool's arguments with the JSON type its schema declares: an absent argument gives
// the fallback, one of another type fails the call (the server reports it).

#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

std::optional<std::string> stringArgument(const base::Json& args, const char* key);
std::string stringArgumentOr(const base::Json& args, const char* key, std::string fallback = {});
std::optional<bool> boolArgument(const base::Json& args, const char* key);
// A whole number (5 or 5.0); another number or type fails the call.
std::optional<long long> integerArgument(const base::Json& args, const char* key);
// {"type": "object", "properties": …} with "required" only when something is.
base::Json objectSchema(base::Json properties, std::initializer_list<const char*> required = {});
base::Json stringProperty(const std::string& description);
base::Json toolDefinition(const std::string& name, const std::string& description, base::Json inputSchema);

}  // namespace tovik::agent_tools
