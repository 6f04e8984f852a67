#pragma once

#include "app/entry/large_block_heap_policy.h"
#include "base/loop/timer.h"

namespace tovik::preview_engine {

// Gives the guest's freed heap room back to the system once it holds still after the guest's
// work: what a large document's build, layout and first answers made and dropped otherwise stays
// resident for as long as the guest idles.
class GuestHeapReturn {
 public:
  // Called after work (a frame shown): the heap is looked at soon, and again while its free room
  // keeps moving.
  void afterWork();

 private:
  void arm();
  base::Timer check_;
  app::FreedHeapReturner heap_;
};

}  // namespace tovik::preview_engine
