#include "agent_tools/mcp/listing_snapshot.h"

#include "agent_tools/mcp/mcp_result_conversion.h"
#include "base/files/directory_watch.h"
#include "base/files/file_error.h"
#include "base/json/json.h"
#include "base/loop/run_on_worker.h"
#include "project/assets/tovik_asset_media.h"

namespace tovik::agent_tools {

namespace {

bool sameSource(const std::optional<FollowedListing>& a, const std::optional<FollowedListing>& b) {
  return a && b && a->toolName == b->toolName && sameListing(a->source, b->source);
}

}  // namespace

ListingSnapshot::ListingSnapshot() = default;

ListingSnapshot::~ListingSnapshot() {
  alive_.end();
  changes_.cancel();
}

void ListingSnapshot::follow(std::optional<FollowedListing> followed) {
  if (followed && !followed->source.followsDisk) followed.reset();
  // Another editor of the same kind over the same root lists what is listed: nothing is taken again.
  const bool same = sameSource(followed_, followed);
  const bool watching = same && watch_ && !watchLost_;
  if (same && (!asked_ || watching)) {
    followed_ = std::move(followed);
    return;
  }
  followed_ = std::move(followed);
  invalidate();
  if (!watching) {
    changes_.cancel();
    watch_.reset();
    watchLost_ = false;
  }
  if (asked_) start();
}

// Nothing is watched or listed before the listing is first asked for: most studios never are.
void ListingSnapshot::start() {
  if (!followed_) return;
  if (!watch_) {
    try {
      // Only what the listing can show is watched: a checkout's objects or a package install
      // neither take watches nor make the listing be taken again.
      watch_ = base::DirectoryWatch::openSkippingPaths(
          followed_->source.root,
          [source = followed_->source](const std::string& path) { return !listingCanShow(source, path); });
    } catch (const base::FileError&) {
      watch_.reset();
    }
    // Unwatched, a change would go unseen: every call goes to the studio's loop.
    if (!watch_) return;
    const base::LifetimeToken alive = alive_.token();
    changes_ = watch_->changes().listen(
        [this, alive](const base::DirectoryChange& change) {
          if (alive.alive()) heard(change);
        },
        [this, alive](std::exception_ptr) {
          if (!alive.alive()) return;
          // The watch ran out of room: changes below the root may go unseen from now on (the
          // watch is still reading, so it stays until the next follow).
          watchLost_ = true;
          invalidate();
        });
  }
  take();
}

std::shared_ptr<const std::string> ListingSnapshot::answer(const std::string& name) {
  if (!followed_ || name != followed_->toolName) return nullptr;
  if (!asked_) {
    asked_ = true;
    start();
    return nullptr;
  }
  if (!watch_ || watchLost_) return nullptr;
  watch_->readQueued();
  return answer_;
}

void ListingSnapshot::heard(const base::DirectoryChange& change) {
  using Kind = base::DirectoryChangeKind;
  if (change.kind == Kind::modified && !change.isDirectory) return;
  const bool document = change.path.ends_with(".tovik");
  if (!change.isDirectory && !document && !project::isTovikRenderableImage(change.path)) return;
  // An atomic save of a listed document moves a new file in under the same name.
  const bool arrived = change.kind == Kind::created || change.kind == Kind::movedIn;
  if (answer_ && document && !change.isDirectory && arrived &&
      listed_.count(relativeWithSlashes(followed_->source.root, change.path)))
    return;
  invalidate();
  take();
}

void ListingSnapshot::invalidate() {
  ++generation_;
  answer_.reset();
}

void ListingSnapshot::take() {
  if (!followed_ || !watch_ || watchLost_ || taking_) return;
  taking_ = true;
  (void)takeAway(this, alive_.token(), followed_->source, generation_);
}

base::Future<void> ListingSnapshot::takeAway(ListingSnapshot* self, base::LifetimeToken alive,
                                             ProjectListingSource source, std::uint64_t generation) {
  std::optional<ProjectListing> listing;
  try {
    base::Future<ProjectListing> taking = base::runOnWorker([source] { return takeProjectListing(source); });
    listing = co_await taking;
  } catch (...) {
    // A walk that fails answers nothing here; the studio's loop reports the failure.
  }
  if (alive.alive()) self->taken(generation, std::move(listing));
}

void ListingSnapshot::taken(std::uint64_t generation, std::optional<ProjectListing> listing) {
  taking_ = false;
  if (generation != generation_) return take();
  if (!listing) return;
  answer_ = std::make_shared<const std::string>(
      base::writeCompactJson(toProtocolToolResult(projectListingAnswer(*listing))));
  listed_ = std::set<std::string>(listing->documents.begin(), listing->documents.end());
}

}  // namespace tovik::agent_tools
