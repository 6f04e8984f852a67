#pragma once

// Bump allocation for what a parse creates: one document's elements and their parameter maps
// are made together and die together, and the allocator keeps per-allocation malloc work (and
// page faults on a fresh heap) out of the parse and out of the drop. The arena lives until its
// owners' handle and the last thing made in it are gone: an element or a map that outlives its
// document keeps its memory. Room given back before that (a line dropped while
// parsing, a subtree an edit replaced, a map that grew) goes to the next request of its size.

#include <algorithm>
#include <array>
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

  // May be the arena's last act: once its owners are gone, the last room given back ends it.
  void deallocate(void* memory, std::size_t bytes) noexcept {
    held_ -= bytes;
    // Rooms of a size no list takes are left unused until the arena goes.
    if (FreeRoom** head = freeListFor(bytes)) {
      auto* room = static_cast<FreeRoom*>(memory);
      room->next = *head;
      *head = room;
    }
    if (held_ == 0 && ownersGone_) delete this;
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
  // Set when the owners' handle goes; from then on the arena lives as long as what it holds.
  bool ownersGone_ = false;
  void dropOwners() noexcept {
    ownersGone_ = true;
    if (held_ == 0) delete this;
  }
};

template <class T>
struct TovikArenaAllocator {
  using value_type = T;

  explicit TovikArenaAllocator(TovikElementArena* arena) : arena(arena) {}
  template <class U>
  TovikArenaAllocator(const TovikArenaAllocator<U>& other) : arena(other.arena) {}

  T* allocate(std::size_t count) { return static_cast<T*>(arena->allocate(count * sizeof(T), alignof(T))); }
  void deallocate(T* memory, std::size_t count) noexcept { arena->deallocate(memory, count * sizeof(T)); }

  template <class U>
  bool operator==(const TovikArenaAllocator<U>& other) const {
    return arena == other.arena;
  }

  // Alive while anything made with it is: what is made here keeps the arena.
  TovikElementArena* arena;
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
