#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/device/location_platform.h"

namespace tovik::app {

// The system's location service (GeoClue2 on the system bus). Where no service answers, or it
// locates nothing, the service is off. The service asks the person itself, through the desktop's
// agent, when a client starts: so the permission is whileInUse until a start was refused, and
// asking again lets the next start ask. The last known position is the last this program got.
// Loop thread only.
class DesktopLocationPlatform final : public LocationPlatform,
                                      public std::enable_shared_from_this<DesktopLocationPlatform> {
 public:
  DesktopLocationPlatform() = default;
  ~DesktopLocationPlatform() override;

  base::Future<bool> isLocationServiceEnabled() override;
  base::Future<LocationPermission> checkPermission() override;
  base::Future<LocationPermission> requestPermission() override;
  // Each stream runs a client of its own while it has a listener.
  base::Stream<render::TovikGeoPosition> positionStream() override;
  base::Future<std::optional<render::TovikGeoPosition>> lastKnownPosition() override;

  struct Feed;

 private:
  void located(const render::TovikGeoPosition& position) { last_ = position; }
  void ended(const Feed* feed);

  std::optional<render::TovikGeoPosition> last_;
  bool refused_ = false;
  std::vector<std::shared_ptr<Feed>> feeds_;
};

}  // namespace tovik::app
