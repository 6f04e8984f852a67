#pragma once

#include <string>

#include "base/json/json_fwd.h"

namespace tovik::agents {

// The compact text of a JSON value. It walks the value with its own stack, so a value nested
// however deep cannot exhaust the call stack (base's writer recurses).
std::string jsonTextForm(const base::Json& value);

}  // namespace tovik::agents
