#pragma once

// Bump allocation for the elements a parse creates: one document's elements are made together
// and die together, and the allocator keeps per-element malloc work (and page faults on a
// fresh heap) out of the parse. Each element's control block holds the arena, so the arena
// lives until the last element made from it is gone. An element that dies before its document
// (a line dropped while parsing, a subtree an edit replaced) leaves its room to the next
// element of the same size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace tovik::language {

class TovikElementArena {
 public:
  void* allocate(std::size_t bytes, std::size_t alignment) {
    held_ += bytes;
    for (FreeList& list : free_) {
      if (list.bytes == bytes && list.head && reinterpret_cast<std::uintptr_t>(list.head) % alignment == 0) {
        FreeRoom* room = list.head;
        list.head = room->next;
        return room;
      }
    }
    std::size_t offset = (used_ + alignment - 1) & ~(alignment - 1);
    if (blocks_.empty() || offset + bytes > capacity_) {
      capacity_ = std::max(bytes, capacity_ < kMaxBlock ? capacity_ * 2 + kFirstBlock : kMaxBlock);
      blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(capacity_));
      offset = 0;
    }
    used_ = offset + bytes;
    return blocks_.back().get() + offset;
  }

  void deallocate(void* memory, std::size_t bytes) noexcept {
    held_ -= bytes;
    if (bytes < sizeof(FreeRoom)) return;
    auto* room = static_cast<FreeRoom*>(memory);
    for (FreeList& list : free_) {
      if (list.bytes == bytes) {
        room->next = list.head;
        list.head = room;
        return;
      }
    }
    // Elements come in a handful of sizes; rooms of any other size are left unused.
    if (free_.size() < kMaxSizes) {
      room->next = nullptr;
      free_.push_back(FreeList{bytes, room});
    }
  }

  // The bytes of elements made here that are still alive.
  std::size_t bytesHeld() const { return held_; }

 private:
  struct FreeRoom {
    FreeRoom* next;
  };
  struct FreeList {
    std::size_t bytes;
    FreeRoom* head;
  };
  static constexpr std::size_t kFirstBlock = 8 * 1024;
  static constexpr std::size_t kMaxBlock = 96 * 1024;
  static constexpr std::size_t kMaxSizes = 16;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::vector<FreeList> free_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  std::size_t held_ = 0;
};

template <class T>
struct TovikArenaAllocator {
  using value_type = T;

  explicit TovikArenaAllocator(std::shared_ptr<TovikElementArena> arena) : arena(std::move(arena)) {}
  template <class U>
  TovikArenaAllocator(const TovikArenaAllocator<U>& other) : arena(other.arena) {}

  T* allocate(std::size_t count) { return static_cast<T*>(arena->allocate(count * sizeof(T), alignof(T))); }
  void deallocate(T* memory, std::size_t count) noexcept { arena->deallocate(memory, count * sizeof(T)); }

  template <class U>
  bool operator==(const TovikArenaAllocator<U>& other) const {
    return arena == other.arena;
  }

  std::shared_ptr<TovikElementArena> arena;
};

// An element from the arena when there is one, else from the heap.
template <class T, class... Args>
std::shared_ptr<T> makeTovikElement(const std::shared_ptr<TovikElementArena>& arena, Args&&... args) {
  if (!arena) return std::make_shared<T>(std::forward<Args>(args)...);
  return std::allocate_shared<T>(TovikArenaAllocator<T>(arena), std::forward<Args>(args)...);
}

}  // namespace tovik::language
