#pragma once

// The JSON value type without the full nlohmann header, for headers that only pass a Json
// by reference. Include base/json/json.h where values are built or read.

#include <nlohmann/json_fwd.hpp>

namespace base {

// Objects keep their keys in the order they were written, so files read and written again
// keep their layout.
using Json = nlohmann::ordered_json;

}  // namespace base
