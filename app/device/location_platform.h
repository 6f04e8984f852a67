#pragma once

#include <optional>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "render/runtime/hosts/tovik_geolocation_interface.h"

namespace tovik::app {

enum class LocationPermission { denied, deniedForever, whileInUse, always, unableToDetermine };

// The system's location service as the geolocation plug-in uses it.
class LocationPlatform {
 public:
  virtual ~LocationPlatform() = default;
  virtual base::Future<bool> isLocationServiceEnabled() = 0;
  virtual base::Future<LocationPermission> checkPermission() = 0;
  // Asks the user.
  virtual base::Future<LocationPermission> requestPermission() = 0;
  // Position updates with the platform's default settings; errors arrive as stream errors.
  virtual base::Stream<render::TovikGeoPosition> positionStream() = 0;
  virtual base::Future<std::optional<render::TovikGeoPosition>> lastKnownPosition() = 0;
};

}  // namespace tovik::app
