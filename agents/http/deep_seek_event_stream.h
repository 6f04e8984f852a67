#pragma once

#include <optional>

#include "agents/http/deep_seek_stream_event.h"
#include "base/async/future.h"

namespace tovik::agents {

// The events of one completion, pulled one at a time; none once it has ended.
class DeepSeekEventStream {
 public:
  virtual ~DeepSeekEventStream() = default;
  virtual base::Future<std::optional<DeepSeekStreamEvent>> next() = 0;
};

}  // namespace tovik::agents
