#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::platform {

// The text every content signature covers: no white space, map keys in UTF-16 code-unit order,
// only the escapes JSON requires, integers in plain decimal. Throws std::invalid_argument
// "not representable in canonical JSON" for a value JSON cannot carry that way.
std::string canonicalJson(const base::Json& value);
std::vector<std::uint8_t> canonicalJsonBytes(const base::Json& value);

}  // namespace tovik::platform
