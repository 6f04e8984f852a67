/*
 * Turns one geolocation request into a status with an optional position. requestPosition() passes
 * the service check, then the permission check, and only then calls firstFix(), which listens to
 * the position stream for a bounded time and otherwise takes the last known position. A failure in
 * there comes back as no position, and a second permission check then picks the status to report.
 */
#include "app/device/geo_plugin.h"

#include <cstdio>

#include "app/device/desktop_location_platform.h"
#include "base/async/with_timeout.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "base/async/exception_text.h"

namespace tovik::app {

namespace {

using render::TovikGeoResult;
using render::TovikGeoStatus;

// As a duration prints: hours, minutes, seconds and microseconds ("0:00:15.000000").
std::string durationText(std::chrono::microseconds duration) {
  const long long total = duration.count();
  // Each unit is the total divided down and wrapped at 60: 90500000 microseconds give 0 hours, 1
  // minute, 30 seconds and 500000, so "0:01:30.500000".
  char text[40];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%06lld", total / 3600000000LL, total / 60000000LL % 60,
                total / 1000000LL % 60, total % 1000000LL);
  return text;
}

}  // namespace

GeoPlugin::GeoPlugin(std::shared_ptr<LocationPlatform> platform) : platform_(std::move(platform)) {}

std::shared_ptr<GeoPlugin> GeoPlugin::instance() {
  static const std::shared_ptr<GeoPlugin> plugin =
      std::make_shared<GeoPlugin>(std::make_shared<DesktopLocationPlatform>());
  return plugin;
}

void GeoPlugin::registerWith() { render::tovikRenderHost().services.defaultGeolocation = instance(); }

base::Future<TovikGeoResult> GeoPlugin::requestPosition() {
  if (!co_await platform_->isLocationServiceEnabled()) {
    log().warning("location services disabled");
    co_return TovikGeoResult{TovikGeoStatus::unavailable, std::nullopt};
  }
  LocationPermission permission = co_await platform_->checkPermission();
  // Only a plain denied leads to a prompt; deniedForever goes straight to its answer below.
  if (permission == LocationPermission::denied) permission = co_await platform_->requestPermission();
  switch (permission) {
    case LocationPermission::denied:
      co_return TovikGeoResult{TovikGeoStatus::denied, std::nullopt};
    case LocationPermission::deniedForever:
      co_return TovikGeoResult{TovikGeoStatus::deniedForever, std::nullopt};
    case LocationPermission::unableToDetermine:
      log().warning("permission state could not be determined");
      co_return TovikGeoResult{TovikGeoStatus::unavailable, std::nullopt};
    case LocationPermission::whileInUse:
    case LocationPermission::always:
      break;
  }
  if (const std::optional<render::TovikGeoPosition> position = co_await firstFix()) {
    co_return TovikGeoResult{TovikGeoStatus::granted, position};
  }
  // An empty fix does not say why, so the permission is read again: one withdrawn during the wait
  // is reported as such, and any other state ends as unavailable.
  switch (co_await platform_->checkPermission()) {
    case LocationPermission::deniedForever:
      co_return TovikGeoResult{TovikGeoStatus::deniedForever, std::nullopt};
    case LocationPermission::denied:
      co_return TovikGeoResult{TovikGeoStatus::denied, std::nullopt};
    default:
      co_return TovikGeoResult{TovikGeoStatus::unavailable, std::nullopt};
  }
}

base::Future<std::optional<render::TovikGeoPosition>> GeoPlugin::firstFix() {
  // Shared with the listener, so the promise lives as long as either side still holds it.
  auto first = std::make_shared<base::Promise<render::TovikGeoPosition>>();
  base::StreamSubscription subscription = platform_->positionStream().listen(
      [first](const render::TovikGeoPosition& position) {
        // The stream may deliver again before the cancel, and the promise takes one value only.
        if (!first->isCompleted()) first->setValue(position);
      },
      [this](std::exception_ptr error) {
        // An error leaves the promise open: a later fix can still win, else the timeout leads to
        // the fallback.
        log().warning("position stream error (sitting out): " + base::exceptionText(error));
      });
  std::optional<render::TovikGeoPosition> result;
  std::exception_ptr failure;
  try {
    result = co_await base::withTimeout(first->future(), firstFixTimeout);
  } catch (const base::TimeoutError&) {
    log().warning("no fix within " + durationText(firstFixTimeout) + ", falling back to last known position");
  } catch (...) {
    failure = std::current_exception();
  }
  // The fallback stands outside the handler above because co_await is not allowed inside a catch
  // block. A failure other than the timeout skips it.
  if (!result && !failure) {
    try {
      result = co_await platform_->lastKnownPosition();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (failure) {
    log().error("position acquisition failed: " + base::exceptionText(failure));
    result.reset();
  }
  // Both waits catch what they throw, so a failure reaches the cancel too.
  subscription.cancel();
  co_return result;
}

}  // namespace tovik::app
