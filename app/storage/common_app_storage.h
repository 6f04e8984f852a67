#pragma once

namespace tovik::app {

// The application's storage service as the start-up registers it; it has no operation of its
// own, and callers look it up only to know that storage is ready.
class CommonAppStorage {};

}  // namespace tovik::app
