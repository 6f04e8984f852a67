#include "preview_engine/client/guest_heap_return.h"

#include <chrono>

namespace tovik::preview_engine {
namespace {

constexpr base::Duration kHeapCheckInterval = std::chrono::milliseconds(500);

}  // namespace

void GuestHeapReturn::afterWork() {
  if (!check_.isActive()) arm();
}

void GuestHeapReturn::arm() {
  check_ = base::Timer(kHeapCheckInterval, [this] {
    if (heap_.check()) arm();
  });
}

}  // namespace tovik::preview_engine
