/*
 * Turns location service clients into position streams. Each stream has a feed, which pairs a
 * stream controller with its own watch. The watch's callbacks only post to the loop's inbox, and
 * the posted tasks update the shared state there: the last position and whether access was
 * refused. Cancelling a stream stops its watch at once and removes the feed in a later loop task.
 */
#include "app/device/desktop_location_platform.h"

#include <stdexcept>
#include <string>

#include "app/device/geoclue_client.h"
#include "base/async/stream_controller.h"
#include "base/loop/event_loop.h"
#include "base/loop/run_on_worker.h"

namespace tovik::app {

// One stream's client of the service, fed back on the loop.
struct DesktopLocationPlatform::Feed {
  base::StreamController<render::TovikGeoPosition> controller;
  std::shared_ptr<GeoClueWatch> watch;
};

DesktopLocationPlatform::~DesktopLocationPlatform() {
  for (const std::shared_ptr<Feed>& feed : feeds_) feed->watch->stop();
}

base::Future<bool> DesktopLocationPlatform::isLocationServiceEnabled() {
  return base::runOnWorker([] {
    const std::optional<unsigned> accuracy = geoClueAvailableAccuracy();
    // No answer and an accuracy of zero both count as off.
    return accuracy.has_value() && *accuracy > 0;
  });
}

base::Future<LocationPermission> DesktopLocationPlatform::checkPermission() {
  return base::makeReadyFuture(refused_ ? LocationPermission::denied : LocationPermission::whileInUse);
}

base::Future<LocationPermission> DesktopLocationPlatform::requestPermission() {
  // Only forgets the refusal; nobody is asked here.
  refused_ = false;
  return base::makeReadyFuture(LocationPermission::whileInUse);
}

base::Stream<render::TovikGeoPosition> DesktopLocationPlatform::positionStream() {
  auto feed = std::make_shared<Feed>();
  feeds_.push_back(feed);
  // The platform must be owned by a shared pointer. Otherwise this weak one is empty, and every
  // fix and error is dropped.
  const std::weak_ptr<DesktopLocationPlatform> self = weak_from_this();
  // Weak because the feed owns the watch these callbacks are given to; a shared pointer could keep
  // the feed alive in a cycle.
  const std::weak_ptr<Feed> weakFeed = feed;
  const base::LoopInbox inbox = base::EventLoop::current().inbox();
  GeoClueWatch::Events events;
  events.fix = [inbox, self, weakFeed](const GeoClueFix& fix) {
    inbox.post([self, weakFeed, fix] {
      const std::shared_ptr<DesktopLocationPlatform> platform = self.lock();
      const std::shared_ptr<Feed> living = weakFeed.lock();
      // A task may still be queued when the platform or the feed has gone; its result is then
      // dropped.
      if (!platform || !living) return;
      const render::TovikGeoPosition position{fix.latitude, fix.longitude};
      // A fix proves that access was granted, so it clears an earlier refusal.
      platform->refused_ = false;
      platform->located(position);
      living->controller.add(position);
    });
  };
  events.failed = [inbox, self, weakFeed](const std::string& error, bool refused) {
    inbox.post([self, weakFeed, error, refused] {
      const std::shared_ptr<DesktopLocationPlatform> platform = self.lock();
      const std::shared_ptr<Feed> living = weakFeed.lock();
      if (!platform || !living) return;
      // Other errors leave the flag as it was, so they do not change the reported permission.
      if (refused) platform->refused_ = true;
      living->controller.addError(std::make_exception_ptr(std::runtime_error(error)));
    });
  };
  feed->watch = GeoClueWatch::start(std::move(events));
  // Serves only to find the feed by address and is never dereferenced. The feed's own controller
  // stores this callback, so a shared pointer would be a cycle.
  const Feed* raw = feed.get();
  feed->controller.setOnCancel([self, raw] {
    if (const std::shared_ptr<DesktopLocationPlatform> platform = self.lock()) platform->ended(raw);
  });
  return feed->controller.stream();
}

base::Future<std::optional<render::TovikGeoPosition>> DesktopLocationPlatform::lastKnownPosition() {
  // None until some stream has received its first fix.
  return base::makeReadyFuture(last_);
}

void DesktopLocationPlatform::ended(const Feed* feed) {
  for (const std::shared_ptr<Feed>& each : feeds_)
    if (each.get() == feed) each->watch->stop();
  // Dropped after the cancel that got here has returned out of the feed's own stream.
  base::EventLoop::current().post([self = weak_from_this(), feed] {
    // The platform may be gone by the time this runs, and its list of feeds with it.
    if (const std::shared_ptr<DesktopLocationPlatform> platform = self.lock())
      std::erase_if(platform->feeds_,
                    [feed](const std::shared_ptr<Feed>& each) { return each.get() == feed; });
  });
}

}  // namespace tovik::app
