#pragma once

#include <chrono>

namespace tovik::app {

// How often both studio hosts draw a frame: sixty a second.
inline constexpr auto kFrameInterval = std::chrono::milliseconds(16);

}  // namespace tovik::app
