#pragma once

#include "base/json/json_fwd.h"
#include "quillon/services/encodable_value.h"

namespace tovik::editor {

// Guest answers arrive as codec values; the panel and the agent tools speak JSON. Map keys that
// are not text are written as their JSON text; typed lists become plain lists.
[[nodiscard]] base::Json encodableToJson(const quillon::EncodableValue& value);
[[nodiscard]] base::Json encodableMapToJson(const quillon::EncodableMap& map);
[[nodiscard]] quillon::EncodableValue jsonToEncodable(const base::Json& value);

}  // namespace tovik::editor
