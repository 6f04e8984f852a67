#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillon {
class BinaryMessenger;
}

namespace tovik::preview_engine {

// A guest engine inside this process, as the plug-in host hands it to a native library: the
// plug-in end of its messenger, its window over the preview rectangle, and its frames.
class InProcessGuestEngineHost {
 public:
  virtual ~InProcessGuestEngineHost() = default;

  virtual std::shared_ptr<quillon::BinaryMessenger> pluginMessenger() const = 0;
  // Pixels of the top-level window; hidden when `shown` is false.
  virtual void place(int32_t x, int32_t y, int32_t width, int32_t height, bool shown) = 0;
  // Runs `task` once after the engine's next frame, or when the engine goes before one.
  virtual void afterNextFrame(std::function<void()> task) = 0;
};

// Thrown by a factory when no window could be made for the engine.
class GuestWindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Starts a guest engine at a size in pixels with its entry arguments; null when it cannot.
using InProcessGuestEngineFactory = std::function<std::unique_ptr<InProcessGuestEngineHost>(
    uint32_t widthPx, uint32_t heightPx, const std::vector<std::string>& arguments)>;

}  // namespace tovik::preview_engine
