#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "app/logging/logger_mixin.h"
#include "render/runtime/hosts/tovik_geolocation_interface.h"

namespace tovik::app {

class LocationPlatform;

// Answers the renderer's geolocation requests: checks the service and the permission, then
// waits a bounded time for a first fix and falls back to the last known position.
// survives-wait(this): the process's one, a static that outlives every loop.
class GeoPlugin final : public render::TovikGeolocationInterface, public LoggerMixin<GeoPlugin> {
 public:
  static constexpr std::chrono::seconds firstFixTimeout{15};

  explicit GeoPlugin(std::shared_ptr<LocationPlatform> platform);

  // The process's plug-in, on the desktop location platform.
  static std::shared_ptr<GeoPlugin> instance();
  // Installs the instance as the renderer's geolocation hook; it does not join the plug-in manager.
  static void registerWith();

  base::Future<render::TovikGeoResult> requestPosition() override;

 private:
  base::Future<std::optional<render::TovikGeoPosition>> firstFix();

  std::shared_ptr<LocationPlatform> platform_;
};

}  // namespace tovik::app
