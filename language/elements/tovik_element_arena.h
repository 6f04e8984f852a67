#pragma once

// Bump allocation for what a parse creates: one document's elements and their parameter maps
// are made together and die together, and the allocator keeps per-allocation malloc work out of
// the parse and out of the drop. The arena lives until its owners' handle and the last thing
// made in it are gone: an element or a map that outlives its document keeps its memory. Room
// given back before that (a line dropped while parsing, a subtree an edit replaced, a map that
// grew) goes to the next request of its size.
//
// Room comes in aligned spans that name their arena at their start, so what was made here finds
// its arena from its own address: elements, maps and lists keep a flag instead of a pointer.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "language/values/tovik_shared_text.h"

namespace tovik::language {

class TovikElementArena {
 public:
  // The owners' handle: the arena goes when they and everything made in it are gone.
  static std::shared_ptr<TovikElementArena> make();
  // The same for a part of a document known to be large: its regions are full-size from the
  // first, so they all come from and go back to the region cache.
  static std::shared_ptr<TovikElementArena> makeLarge();

  TovikElementArena(const TovikElementArena&) = delete;
  TovikElementArena& operator=(const TovikElementArena&) = delete;

  // Every span starts at a multiple of this and holds its arena's address there; no room
  // crosses into the next span. A larger request gets a span of its own.
  static constexpr std::size_t kSpanBytes = 16 * 1024;

  // The arena that made the room at `memory` (a pointer it gave out, or an address inside
  // such room that lies in the span's first kSpanBytes bytes).
  static TovikElementArena* of(const void* memory) {
    const auto span = reinterpret_cast<std::uintptr_t>(memory) & ~(kSpanBytes - 1);
    return reinterpret_cast<const SpanHeader*>(span)->arena;
  }

  void* allocate(std::size_t bytes, std::size_t alignment) {
    held_ += bytes;
    if (FreeRoom** head = freeListFor(bytes);
        head && *head && reinterpret_cast<std::uintptr_t>(*head) % alignment == 0) {
      FreeRoom* room = *head;
      *head = room->next;
      return room;
    }
    const std::uintptr_t at = (next_ + alignment - 1) & ~(alignment - 1);
    if (at + bytes > spanEnd_) return allocateInNextSpan(bytes, alignment);
    next_ = at + bytes;
    return reinterpret_cast<void*>(at);
  }

  // May be the arena's last act: once its owners are gone, the last room given back ends it.
  void deallocate(void* memory, std::size_t bytes) noexcept {
    if (sharedByThreads_) [[unlikely]] {
      deallocateShared(memory, bytes);
      return;
    }
    held_ -= bytes;
    // Rooms of a size no list takes, or too loosely aligned to hold a list's link (room made for
    // text), are left unused until the arena goes.
    if (FreeRoom** head = freeListFor(bytes);
        head && reinterpret_cast<std::uintptr_t>(memory) % alignof(FreeRoom) == 0) {
      auto* room = static_cast<FreeRoom*>(memory);
      room->next = *head;
      *head = room;
    }
    if (held_ == 0 && ownersGone_) delete this;
  }

  // While a document's drop runs on several threads, any of them may give room back here. Set
  // and cleared by the owners, with no other thread running in between; nothing is made here
  // meanwhile. A thread of the drop counts what it gives back in its own tally, which the owners
  // settle once the threads are done: the threads share no count and take no lock. The room is
  // not reused, as the arena is dying. Room given back on any other thread takes a lock.
  void setSharedByThreads(bool shared) { sharedByThreads_ = shared; }

  // What one thread of a drop gave back, arena by arena.
  class ReleaseTally {
   public:
    // False when it counts for as many arenas as it can already.
    bool add(TovikElementArena* arena, std::size_t bytes);
    // Takes what was counted off the arenas' held bytes; called by the owners after the thread.
    void settle();

   private:
    static constexpr std::size_t kArenas = 16;
    std::array<TovikElementArena*, kArenas> arenas_{};
    std::array<std::size_t, kArenas> bytes_{};
    std::size_t used_ = 0;
  };
  // Makes the thread that holds it count what it gives back in `tally`.
  class TallyOnThisThread {
   public:
    explicit TallyOnThisThread(ReleaseTally& tally);
    ~TallyOnThisThread();
    TallyOnThisThread(const TallyOnThisThread&) = delete;
    TallyOnThisThread& operator=(const TallyOnThisThread&) = delete;

   private:
    ReleaseTally* previous_;
  };

  // Names the arena that shared objects made meanwhile on this thread come from (see
  // TovikArenaAllocator); scopes nest, as making an element may make others.
  class MakingIn {
   public:
    explicit MakingIn(TovikElementArena& arena) : previous_(std::exchange(making_, &arena)) {}
    ~MakingIn() { making_ = previous_; }
    MakingIn(const MakingIn&) = delete;
    MakingIn& operator=(const MakingIn&) = delete;

   private:
    TovikElementArena* previous_;
  };
  static TovikElementArena* makingIn() { return making_; }

  // The source texts of what was made here, so that an element names its file in one byte: the
  // elements of a document share one, and clones of imported macros add a few. Slot 0 is no
  // file; a text that finds no free slot gets none (the element keeps its own copy then). Taken
  // while making or changing what lives here, like room.
  static constexpr std::uint8_t kFileSlots = 16;
  std::uint8_t fileSlot(const TovikSharedText& file) {
    if (!file) return 0;
    for (std::uint8_t slot = 1; slot < kFileSlots; ++slot) {
      if (!files_[slot]) {
        files_[slot] = file;
        return slot;
      }
      if (files_[slot] == file) return slot;
    }
    return 0;
  }
  const TovikSharedText& fileAt(std::uint8_t slot) const { return files_[slot]; }

  // The bytes of what was made here and is still alive.
  std::size_t bytesHeld() const { return held_; }
  // Expires when the arena is gone, with everything made in it (the owners' handle may go
  // long before).
  std::weak_ptr<const void> lifetime() const { return life_; }

 private:
  explicit TovikElementArena(std::size_t firstRegionBytes) : firstRegionBytes_(firstRegionBytes) {}
  ~TovikElementArena();

  struct FreeRoom {
    FreeRoom* next;
  };
  struct SpanHeader {
    TovikElementArena* arena;
  };
  // What is made here comes in a handful of sizes, all multiples of a word below a few hundred
  // bytes: one list per such size, found without a search.
  static constexpr std::size_t kListStep = alignof(FreeRoom*);
  static constexpr std::size_t kListedUpTo = 1024;
  FreeRoom** freeListFor(std::size_t bytes) noexcept {
    if (bytes < sizeof(FreeRoom) || bytes > kListedUpTo || bytes % kListStep) return nullptr;
    return &free_[bytes / kListStep];
  }
  // Spans come from the allocator in regions of several, each a multiple of kSpanBytes.
  // `pagesMade` learns whether the region's pages were used before (a kept region).
  std::byte* addRegion(std::size_t bytes, bool* pagesMade = nullptr);
  struct Region {
    std::byte* memory;
    std::size_t bytes;
  };
  void* allocateInNextSpan(std::size_t bytes, std::size_t alignment);
  void deallocateShared(void* memory, std::size_t bytes) noexcept;

  static inline thread_local TovikElementArena* making_ = nullptr;

  std::vector<Region> regions_;
  std::array<FreeRoom*, kListedUpTo / kListStep + 1> free_{};
  // The free part of the current span, [next_, spanEnd_), and the spans left in the current
  // region, up to regionEnd_.
  std::uintptr_t next_ = 0;
  std::uintptr_t spanEnd_ = 0;
  std::uintptr_t regionEnd_ = 0;
  // The current region's pages are made ahead up to here (see allocateInNextSpan).
  std::uintptr_t madeAhead_ = 0;
  std::size_t regionBytes_ = 0;
  std::size_t firstRegionBytes_;
  std::size_t held_ = 0;
  std::shared_ptr<const void> life_ = std::make_shared<char>();
  std::array<TovikSharedText, kFileSlots> files_{};
  // Set when the owners' handle goes; from then on the arena lives as long as what it holds.
  bool ownersGone_ = false;
  bool sharedByThreads_ = false;
  // Held while room is given back on a thread that keeps no tally; the hold is short.
  std::atomic<bool> locked_{false};
  void dropOwners() noexcept {
    ownersGone_ = true;
    if (held_ == 0) delete this;
  }
};

// A container's block: made in `arena` when one is given, else on the heap. The block is given
// back to where it came from; `arena` is what `TovikElementArena::of` finds for an arena block.
inline void* tovikMakeBlock(TovikElementArena* arena, std::size_t bytes, std::size_t alignment) {
  if (arena) return arena->allocate(bytes, alignment);
  // The aligned forms of new cost more than malloc; blocks rarely need them.
  if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(bytes, std::align_val_t(alignment));
  return ::operator new(bytes);
}
inline void tovikFreeBlock(TovikElementArena* arena, void* block, std::size_t bytes, std::size_t alignment) {
  if (arena) {
    arena->deallocate(block, bytes);
  } else if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    ::operator delete(block, std::align_val_t(alignment));
  } else {
    ::operator delete(block);
  }
}

// Makes a shared object and its count in one block of an arena. The allocator keeps no pointer,
// so the count's block carries none: it allocates in the arena the making scope names and gives
// room back to the arena its address names.
template <class T>
struct TovikArenaAllocator {
  using value_type = T;

  TovikArenaAllocator() = default;
  template <class U>
  TovikArenaAllocator(const TovikArenaAllocator<U>&) {}

  T* allocate(std::size_t count) {
    return static_cast<T*>(TovikElementArena::makingIn()->allocate(count * sizeof(T), alignof(T)));
  }
  void deallocate(T* memory, std::size_t count) noexcept {
    TovikElementArena::of(memory)->deallocate(memory, count * sizeof(T));
  }

  template <class U>
  bool operator==(const TovikArenaAllocator<U>&) const {
    return true;
  }
};

// A shared T made in `arena`, count and object in one block of it.
template <class T, class... Args>
std::shared_ptr<T> tovikAllocateShared(TovikElementArena& arena, Args&&... args) {
  TovikElementArena::MakingIn making(arena);
  return std::allocate_shared<T>(TovikArenaAllocator<T>(), std::forward<Args>(args)...);
}

// An element from the arena when there is one, else from the heap. The element learns where
// it was made, so what it allocates later (its parameter maps) comes from there too.
template <class T, class... Args>
std::shared_ptr<T> makeTovikElement(const std::shared_ptr<TovikElementArena>& arena, Args&&... args) {
  if (!arena) return std::make_shared<T>(std::forward<Args>(args)...);
  auto element = tovikAllocateShared<T>(*arena, std::forward<Args>(args)...);
  element->markMadeInArena();
  return element;
}

}  // namespace tovik::language
