#pragma once

// The project's listing as the tool server's own thread answers it, without a turn of the
// studio's loop: taken on a worker once it is first asked for, dropped at the first change below
// the root that could alter it (a watch of what the listing can show reports it), and taken
// again. Made, used and ended on the server's thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "agent_tools/tools/project_listing.h"
#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/stream_subscription.h"
#include "base/json/json_fwd.h"

namespace base {
class DirectoryWatch;
struct DirectoryChange;
}  // namespace base

namespace tovik::agent_tools {

// What the studio's loop hands the server's thread: the listing tool's name, where its listing
// comes from, and how the registry hears of a call answered without it (run on the studio's loop).
struct FollowedListing {
  std::string toolName;
  ProjectListingSource source;
  std::function<void(const std::string& name, const base::Json& args)> announce;
};

class ListingSnapshot {
 public:
  ListingSnapshot();
  ~ListingSnapshot();
  ListingSnapshot(const ListingSnapshot&) = delete;
  ListingSnapshot& operator=(const ListingSnapshot&) = delete;

  // Follows this listing from now on; none answers nothing here. A source that is not read from
  // the disk alone is never answered here, as no watch would see its changes. One that lists what
  // the followed one lists keeps the listing.
  void follow(std::optional<FollowedListing> followed);
  // The protocol's result of a call of `name`, as JSON text written once for every call, while the
  // listing is that of the disk now: changes the system has queued are heard first. None for
  // another tool, at the first call (which starts the watch and the listing), or while the listing
  // is taken again.
  [[nodiscard]] std::shared_ptr<const std::string> answer(const std::string& name);
  [[nodiscard]] const std::optional<FollowedListing>& followed() const { return followed_; }

 private:
  void heard(const base::DirectoryChange& change);
  void invalidate();
  void start();
  void take();
  static base::Future<void> takeAway(ListingSnapshot* self, base::LifetimeToken alive, ProjectListingSource source,
                                     std::uint64_t generation);
  void taken(std::uint64_t generation, std::optional<ProjectListing> listing);

  std::optional<FollowedListing> followed_;
  std::unique_ptr<base::DirectoryWatch> watch_;
  base::StreamSubscription changes_;
  std::shared_ptr<const std::string> answer_;
  // The documents of the answer in force: a file written again in place changes nothing.
  std::set<std::string> listed_;
  std::uint64_t generation_ = 0;
  // The watch ran out of room: nothing is answered here until the next follow.
  bool watchLost_ = false;
  // Whether the listing was ever asked for here.
  bool asked_ = false;
  bool taking_ = false;
  base::Lifetime alive_;
};

}  // namespace tovik::agent_tools
