#pragma once

#include <cstdint>

#include "preview_engine/native_host/in_process_guest_engine_host.h"

namespace base {
class EventLoop;
}

namespace tovik::preview_engine {

// In-process guests of the studio window `ownerWindowId`: each shows in a popup over the
// window's preview rectangle and takes its pointer input there. Null engines without a display.
InProcessGuestEngineFactory popupGuestEngines(uint32_t ownerWindowId, base::EventLoop* loop);

}  // namespace tovik::preview_engine
