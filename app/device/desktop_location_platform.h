#pragma once

#include "app/device/location_platform.h"

namespace tovik::app {

// The desktop has no location source, so the service reports itself off and nothing else is
// ever asked of it.
class DesktopLocationPlatform final : public LocationPlatform {
 public:
  base::Future<bool> isLocationServiceEnabled() override { return base::makeReadyFuture(false); }
  base::Future<LocationPermission> checkPermission() override {
    return base::makeReadyFuture(LocationPermission::unableToDetermine);
  }
  base::Future<LocationPermission> requestPermission() override {
    return base::makeReadyFuture(LocationPermission::unableToDetermine);
  }
  // A stream that never delivers a position.
  base::Stream<render::TovikGeoPosition> positionStream() override { return {}; }
  base::Future<std::optional<render::TovikGeoPosition>> lastKnownPosition() override {
    return base::makeReadyFuture(std::optional<render::TovikGeoPosition>());
  }
};

}  // namespace tovik::app
