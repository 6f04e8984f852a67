#pragma once

#include <cstdint>

#include "quillon/services/encodable_value.h"

namespace quillon {
class HeadlessHost;
}

namespace tovik::preview_engine {

// What one input event leaves for the next: a high surrogate waits for its low half.
struct PreviewInputState {
  uint32_t pendingHigh = 0;
};

// Feeds one input event forwarded by the guest host plug-in, in device pixels of the preview,
// into the guest's binding.
void deliverPreviewInput(quillon::HeadlessHost& host, PreviewInputState& state, const quillon::EncodableValue& event);

}  // namespace tovik::preview_engine
