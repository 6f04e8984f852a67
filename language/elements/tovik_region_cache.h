#pragma once

// Full-size arena regions: each mapped from the system on its own, and those of dropped documents
// kept for the next parse. The studio re-parses a document on every edit: without this, each parse
// of a large document gives tens of megabytes back to the system and takes them again page by
// page, and each drop pays for unmapping them. Kept regions stay mapped as they are, at most
// kHeldBytes of them, so the next parse writes into pages that are there: marking them free to the
// kernel cost a large document's drop several milliseconds, and its next parse a fault per page
// the kernel had taken.
//
// Once no region was taken or kept for the hold time (an edit's re-parse comes well within it),
// the kept ones go back to the system, and the allocator is asked to give back the free pages of
// its heaps: an idle process does not hold a dropped document's memory.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace tovik::language {

class TovikRegionCache {
 public:
  // The size of the regions, their alignment (an arena's span), and at most how many bytes of
  // them are kept.
  static constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;
  static constexpr std::size_t kRegionAlignment = 16 * 1024;
  // Kept small: a letter on a line that heads much of a large document re-parses all of it, and
  // what the cache keeps of the dropped trees is held beside the live ones until typing stops.
  static constexpr std::size_t kHeldBytes = 16 * 1024 * 1024;
  static constexpr std::chrono::milliseconds kDefaultHold{5000};

  // The process's cache: arenas are made and dropped on any thread. Never destroyed, as
  // documents may still drop while the process exits.
  static TovikRegionCache& shared();

  // A kept region, whose pages are there (`*pagesMade` true), or a newly mapped one.
  std::byte* take(bool* pagesMade = nullptr);
  // Keeps a region from take() for a later one, or unmaps it when the cache is full.
  void giveBack(std::byte* region) noexcept;
  // Unmaps every kept region.
  void releaseAll();
  // The bytes of the regions kept now.
  std::size_t heldBytes();
  // How long kept regions wait for a parse once the cache is idle.
  void setHold(std::chrono::milliseconds hold);

 private:
  TovikRegionCache() = default;
  using Clock = std::chrono::steady_clock;

  static constexpr std::size_t kMaxKept = kHeldBytes / kRegionBytes;
  // The kept regions, moved out for unmapping: a fixed list, as giving back must not fail.
  struct Kept {
    std::array<std::byte*, kMaxKept> regions{};
    std::size_t count = 0;
  };
  // Starts the thread that gives idle regions back; false when none can start. Called with the
  // mutex held.
  bool watchIdleRegions() noexcept;
  void releaseWhenIdle();
  static void unmap(const Kept& kept) noexcept;

  std::mutex mutex_;
  std::condition_variable changed_;
  Kept kept_;
  Clock::time_point lastUse_;
  std::chrono::milliseconds hold_ = kDefaultHold;
  bool watching_ = false;
};

}  // namespace tovik::language
