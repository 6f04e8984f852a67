#pragma once

#include <functional>
#include <string>

#include "base/async/future.h"
#include "quillon/services/encodable_value.h"

namespace tovik::preview_engine {

using PreviewEventSender = std::function<void(const std::string& kind, quillon::EncodableMap data)>;

// The "records" command: lists, reads, fills or clears the preview's record collections and
// sends one "records" event; failures travel in its "error".
base::Future<void> handleRecordsCommand(quillon::EncodableValue arguments, PreviewEventSender send);

}  // namespace tovik::preview_engine
