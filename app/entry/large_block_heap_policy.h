#pragma once

#include <cstddef>

namespace tovik::app {

// Makes blocks of 16 MB or more come from and go back to the system one by one. The allocator's
// own threshold grows with every such block freed, after which a large document's passing
// copies (its findings' lists, the regions of a parse) stay in the heap's fragments long after
// they are gone: hundreds of megabytes with a 5 MB document. Below that size, frames and
// pictures made again and again keep reusing the heap's room.
void returnLargeBlocksToTheSystem();

// Gives the pages of the heap's free room back to the system once that room has grown by much
// since the last time, as after a large document's passing copies: the allocator returns only the
// heap's top by itself, and the room freed below stays resident.
class FreedHeapReturner {
 public:
  // Whether the free room moved since the last look, so that the caller looks again.
  bool check();

 private:
  std::size_t freeAtLastReturn_ = 0;
  std::size_t lastSeen_ = 0;
  // The process's resident bytes right after the last return.
  std::size_t residentAtLastReturn_ = 0;
};

}  // namespace tovik::app
