#pragma once

#include <optional>

#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "quillon/services/encodable_value.h"

namespace tovik::editor {

// The guest's "inspectScreen" answer as a screen-facts map: {"error": text} passed on, the
// "facts" text decoded when it holds a JSON object, none otherwise or without an answer.
[[nodiscard]] std::optional<base::Json> decodeScreenFactsReply(const std::optional<quillon::EncodableMap>& reply);
// The same, with a large document's facts (megabytes of text) decoded off the interface thread.
[[nodiscard]] base::Future<std::optional<base::Json>> decodeScreenFactsReplyOffLoop(
    std::optional<quillon::EncodableMap> reply);

}  // namespace tovik::editor
