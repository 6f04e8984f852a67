#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tovik::app {

// The system's location service (GeoClue2 on the system bus), as the desktop location platform
// uses it. Nothing here touches an event loop: the calls block, and a watch calls back on a
// thread of its own.

struct GeoClueFix {
  double latitude = 0;
  double longitude = 0;
};

// The accuracy level the service offers (0 when it locates nothing), or none when no service
// answers on the system bus. Blocks for at most a few seconds.
std::optional<unsigned> geoClueAvailableAccuracy();

// One client of the service, started when made and located until `stop`.
class GeoClueWatch {
 public:
  struct Events {
    std::function<void(const GeoClueFix&)> fix;
    // `refused`: the service (or the desktop's agent for it) would not locate for this program.
    std::function<void(const std::string& error, bool refused)> failed;
  };

  // The events are called on the watch's thread, never after `stop` has returned.
  static std::shared_ptr<GeoClueWatch> start(Events events);
  ~GeoClueWatch();
  GeoClueWatch(const GeoClueWatch&) = delete;
  GeoClueWatch& operator=(const GeoClueWatch&) = delete;

  // Ends the client; the thread stops the client at the service and goes.
  void stop();

  struct State;

 private:
  explicit GeoClueWatch(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// The name under which the service knows this program.
inline constexpr const char* kGeoClueDesktopId = "tovik-studio";

}  // namespace tovik::app
