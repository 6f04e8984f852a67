#include "language/elements/tovik_region_cache.h"

#include <pthread.h>
#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <new>
#include <exception>
#include <thread>
#include <utility>

namespace tovik::language {

namespace {

// A mapping of its own, so that giving it back returns its pages to the system at once, whatever
// the allocator keeps. The mapping is made larger by one alignment step and trimmed to the
// aligned region.
std::byte* mapRegion() {
  constexpr std::size_t kMapped = TovikRegionCache::kRegionBytes + TovikRegionCache::kRegionAlignment;
  void* mapped = ::mmap(nullptr, kMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t region =
      (start + TovikRegionCache::kRegionAlignment - 1) & ~(TovikRegionCache::kRegionAlignment - 1);
  const std::uintptr_t regionEnd = region + TovikRegionCache::kRegionBytes;
  if (region > start) ::munmap(mapped, region - start);
  if (start + kMapped > regionEnd) ::munmap(reinterpret_cast<void*>(regionEnd), start + kMapped - regionEnd);
  return reinterpret_cast<std::byte*>(region);
}

void unmapRegion(std::byte* region) noexcept { ::munmap(region, TovikRegionCache::kRegionBytes); }

// A dropped document leaves free pages in the allocator's heaps as well (its texts, and what
// analysing it made and dropped); the allocator keeps them mapped unless asked.
void giveFreeHeapPagesBack() noexcept {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace

TovikRegionCache& TovikRegionCache::shared() {
  static auto* cache = new TovikRegionCache();
  return *cache;
}

std::byte* TovikRegionCache::take(bool* pagesMade) {
  {
    std::lock_guard lock(mutex_);
    lastUse_ = Clock::now();
    if (kept_.count > 0) {
      if (pagesMade) *pagesMade = true;
      return kept_.regions[--kept_.count];
    }
  }
  if (pagesMade) *pagesMade = false;
  return mapRegion();
}

void TovikRegionCache::giveBack(std::byte* region) noexcept {
  {
    std::lock_guard lock(mutex_);
    lastUse_ = Clock::now();
    if (kept_.count < kMaxKept && watchIdleRegions()) {
      kept_.regions[kept_.count++] = region;
      if (kept_.count == 1) changed_.notify_one();
      return;
    }
  }
  unmapRegion(region);
}

void TovikRegionCache::releaseAll() {
  Kept released;
  {
    std::lock_guard lock(mutex_);
    released = std::exchange(kept_, Kept{});
  }
  unmap(released);
}

void TovikRegionCache::unmap(const Kept& kept) noexcept {
  for (std::size_t i = 0; i < kept.count; ++i) unmapRegion(kept.regions[i]);
}

std::size_t TovikRegionCache::heldBytes() {
  std::lock_guard lock(mutex_);
  return kept_.count * kRegionBytes;
}

void TovikRegionCache::setHold(std::chrono::milliseconds hold) {
  std::lock_guard lock(mutex_);
  hold_ = hold;
  changed_.notify_one();
}

bool TovikRegionCache::watchIdleRegions() noexcept {
  if (watching_) return true;
  try {
    // Detached: the cache is never destroyed, and the thread only waits between releases.
    std::thread([this] { releaseWhenIdle(); }).detach();
    watching_ = true;
  } catch (const std::exception&) {
    // Without the thread nothing would ever give kept regions back: none is kept then. (A
    // document's drop comes here, which must not throw.)
  }
  return watching_;
}

void TovikRegionCache::releaseWhenIdle() {
  // Named, so that a look at the process's threads tells what this one is.
  ::pthread_setname_np(::pthread_self(), "tovik-regions");
  std::unique_lock lock(mutex_);
  for (;;) {
    if (kept_.count == 0) {
      changed_.wait(lock);
      continue;
    }
    const Clock::time_point due = lastUse_ + hold_;
    if (Clock::now() < due) {
      changed_.wait_until(lock, due);
      continue;
    }
    const Kept released = std::exchange(kept_, Kept{});
    lock.unlock();
    unmap(released);
    giveFreeHeapPagesBack();
    lock.lock();
  }
}

}  // namespace tovik::language
