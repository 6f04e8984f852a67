#pragma once

// Full-size arena regions of dropped documents, kept for the next parse. The studio re-parses a
// document on every edit: without this, each parse of a large document gives tens of megabytes
// back to the system and takes them again page by page, and each drop pays for unmapping them.
// Kept regions stay mapped as they are, at most kHeldBytes of them, so the next parse writes into
// pages that are there: marking them free to the kernel cost a large document's drop several
// milliseconds, and its next parse a fault per page the kernel had taken.

#include <cstddef>
#include <mutex>
#include <vector>

namespace tovik::language {

class TovikRegionCache {
 public:
  // The size of the regions it keeps, and at most how many bytes of them it holds.
  static constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;
  static constexpr std::size_t kHeldBytes = 64 * 1024 * 1024;

  // The process's cache: arenas are made and dropped on any thread.
  static TovikRegionCache& shared();

  // A kept region (kRegionBytes, aligned as the arena asked), or null when none is kept.
  std::byte* take();
  // Keeps `region` for a later take; false when the cache is full, and the caller frees it.
  bool keep(std::byte* region);
  // The bytes of the regions kept now.
  std::size_t heldBytes();

 private:
  // Whether one more region fits; called with the mutex held.
  bool hasRoom() const { return (regions_.size() + 1) * kRegionBytes <= kHeldBytes; }

  std::mutex mutex_;
  std::vector<std::byte*> regions_;
};

}  // namespace tovik::language
