#pragma once

#include "base/json/json_fwd.h"

namespace tovik::web {

// `upper` laid over `base`: objects under the same key merge, any other value (lists included)
// replaces. Replaced keys keep their place; new keys are appended.
base::Json deepMerge(const base::Json& base, const base::Json& upper);

}  // namespace tovik::web
