#pragma once

// Bump allocation for what a parse creates: one document's elements and their parameter maps
// are made together and die together, and the allocator keeps per-allocation malloc work (and
// page faults on a fresh heap) out of the parse and out of the drop. Everything made here holds
// the arena (an element through its control block, a map through its block), so the arena
// lives until the last of them is gone. Room given back before that (a line dropped while
// parsing, a subtree an edit replaced, a map that grew) goes to the next request of its size.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace tovik::language {

class TovikElementArena {
 public:
  // The owners' handle: the arena goes when they and everything made in it are gone.
  static std::shared_ptr<TovikElementArena> make();

  TovikElementArena(const TovikElementArena&) = delete;
  TovikElementArena& operator=(const TovikElementArena&) = delete;

  void retain() noexcept { holds_.fetch_add(1, std::memory_order_relaxed); }
  void release() noexcept {
    if (holds_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  void* allocate(std::size_t bytes, std::size_t alignment) {
    held_ += bytes;
    if (FreeRoom** head = freeListFor(bytes);
        head && *head && reinterpret_cast<std::uintptr_t>(*head) % alignment == 0) {
      FreeRoom* room = *head;
      *head = room->next;
      return room;
    }
    std::size_t offset = (used_ + alignment - 1) & ~(alignment - 1);
    if (blocks_.empty() || offset + bytes > capacity_) {
      addBlock(bytes);
      offset = 0;
    }
    used_ = offset + bytes;
    return blocks_.back().memory + offset;
  }

  void deallocate(void* memory, std::size_t bytes) noexcept {
    held_ -= bytes;
    // Rooms of a size no list takes are left unused until the arena goes.
    if (FreeRoom** head = freeListFor(bytes)) {
      auto* room = static_cast<FreeRoom*>(memory);
      room->next = *head;
      *head = room;
    }
  }

  // The bytes of what was made here and is still alive.
  std::size_t bytesHeld() const { return held_; }
  // Expires when the arena is gone, with everything made in it (the owners' handle may go
  // long before).
  std::weak_ptr<const void> lifetime() const { return life_; }

 private:
  TovikElementArena() = default;
  ~TovikElementArena();

  struct FreeRoom {
    FreeRoom* next;
  };
  // What is made here comes in a handful of sizes, all multiples of a word below a few hundred
  // bytes: one list per such size, found without a search.
  static constexpr std::size_t kListStep = alignof(FreeRoom*);
  static constexpr std::size_t kListedUpTo = 1024;
  FreeRoom** freeListFor(std::size_t bytes) noexcept {
    if (bytes < sizeof(FreeRoom) || bytes > kListedUpTo || bytes % kListStep) return nullptr;
    return &free_[bytes / kListStep];
  }
  struct Block {
    std::byte* memory;
    std::size_t bytes;
  };
  void addBlock(std::size_t atLeast);

  static constexpr std::size_t kFirstBlock = 8 * 1024;
  static constexpr std::size_t kMaxBlock = 96 * 1024;
  std::vector<Block> blocks_;
  std::array<FreeRoom*, kListedUpTo / kListStep + 1> free_{};
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  std::size_t held_ = 0;
  std::size_t madeBytes_ = 0;
  std::shared_ptr<const void> life_ = std::make_shared<char>();
  // The owners together hold one; each element and map made here one more.
  std::atomic<std::size_t> holds_{1};
};

// A hold on an arena, one word wide.
class TovikArenaHold {
 public:
  TovikArenaHold() = default;
  explicit TovikArenaHold(TovikElementArena* arena) noexcept : arena_(arena) {
    if (arena_) arena_->retain();
  }
  TovikArenaHold(const TovikArenaHold& other) noexcept : TovikArenaHold(other.arena_) {}
  TovikArenaHold(TovikArenaHold&& other) noexcept : arena_(std::exchange(other.arena_, nullptr)) {}
  TovikArenaHold& operator=(TovikArenaHold other) noexcept {
    std::swap(arena_, other.arena_);
    return *this;
  }
  ~TovikArenaHold() {
    if (arena_) arena_->release();
  }
  TovikElementArena* get() const { return arena_; }

 private:
  TovikElementArena* arena_ = nullptr;
};

template <class T>
struct TovikArenaAllocator {
  using value_type = T;

  explicit TovikArenaAllocator(TovikElementArena* arena) : hold(arena) {}
  template <class U>
  TovikArenaAllocator(const TovikArenaAllocator<U>& other) : hold(other.hold) {}

  T* allocate(std::size_t count) {
    return static_cast<T*>(hold.get()->allocate(count * sizeof(T), alignof(T)));
  }
  void deallocate(T* memory, std::size_t count) noexcept {
    hold.get()->deallocate(memory, count * sizeof(T));
  }

  template <class U>
  bool operator==(const TovikArenaAllocator<U>& other) const {
    return hold.get() == other.hold.get();
  }

  TovikArenaHold hold;
};

// An element from the arena when there is one, else from the heap. The element learns where
// it was made, so what it allocates later (its parameter maps) comes from there too.
template <class T, class... Args>
std::shared_ptr<T> makeTovikElement(const std::shared_ptr<TovikElementArena>& arena, Args&&... args) {
  if (!arena) return std::make_shared<T>(std::forward<Args>(args)...);
  auto element = std::allocate_shared<T>(TovikArenaAllocator<T>(arena.get()), std::forward<Args>(args)...);
  element->madeIn_ = arena.get();
  return element;
}

}  // namespace tovik::language
