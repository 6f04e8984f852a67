/*
 * Keeps a list behind one pointer to a block that holds size, capacity and the items together.
 * Growing, reserving and assigning make a new block, fill it and then destroy the old one, so
 * pointers and iterators into the list end there. An empty list normally has no block, and
 * removing the last item frees it. A block remembers in one bit whether it came from an arena, and
 * that bit decides where later blocks are made and how each is released.
 */
#pragma once

// A list an element holds (positional values, children): one null pointer while empty and a
// single block sized to what it holds once filled, since most elements hold none or a few.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "language/elements/tovik_element_arena.h"

namespace tovik::language {

template <class T>
class TovikCompactVector {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  TovikCompactVector() = default;
  TovikCompactVector(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
  explicit TovikCompactVector(const std::vector<T>& items) { assign(items.begin(), items.end()); }
  TovikCompactVector(const TovikCompactVector& other) { assign(other.begin(), other.end()); }
  // The other list is left without a block, hence empty and usable.
  TovikCompactVector(TovikCompactVector&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  TovikCompactVector& operator=(const TovikCompactVector& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  TovikCompactVector& operator=(TovikCompactVector&& other) noexcept {
    if (this != &other) {
      // The old items go before the other block is taken over; the self check above keeps a list
      // from destroying what it is about to take.
      destroy(block_);
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  TovikCompactVector& operator=(std::initializer_list<T> items) {
    assign(items.begin(), items.end());
    return *this;
  }
  ~TovikCompactVector() { destroy(block_); }

  std::size_t size() const { return block_ ? block_->size : 0; }
  std::size_t capacity() const { return block_ ? block_->capacity : 0; }
  bool empty() const { return size() == 0; }

  T* data() { return block_ ? block_->items() : nullptr; }
  const T* data() const { return block_ ? block_->items() : nullptr; }
  iterator begin() { return data(); }
  iterator end() { return data() + size(); }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  T& operator[](std::size_t at) { return data()[at]; }
  const T& operator[](std::size_t at) const { return data()[at]; }
  T& at(std::size_t at) {
    if (at >= size()) throw std::out_of_range("TovikCompactVector::at");
    return data()[at];
  }
  const T& at(std::size_t at) const {
    if (at >= size()) throw std::out_of_range("TovikCompactVector::at");
    return data()[at];
  }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size() - 1]; }
  const T& back() const { return data()[size() - 1]; }

  std::vector<T> toVector() const { return std::vector<T>(begin(), end()); }
  // A copy for callers that take a standard list.
  operator std::vector<T>() const { return toVector(); }

  // A list's first room is made in `arena` when one is given; once made, the list grows where
  // it began.
  void reserve(std::size_t wanted, TovikElementArena* arena = nullptr) {
    // Makes room for exactly the number asked for and never shrinks.
    if (wanted > capacity()) reallocate(wanted, arena);
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    return emplaceBackIn(nullptr, std::forward<Args>(args)...);
  }
  template <class... Args>
  T& emplaceBackIn(TovikElementArena* arena, Args&&... args) {
    // Also true of a list without a block, as both are then 0, so the first item takes this path
    // and the line after it can rely on a block.
    if (size() == capacity()) {
      // The item may be one of ours: it is made in the new block before the old one goes.
      Block* bigger = Block::make(grownCapacity(), block_ ? block_->arena() : arena);
      T* made = new (bigger->items() + size()) T(std::forward<Args>(args)...);
      // This sets the new block's size to the old count, which leaves out the item just made; the
      // next line adds it.
      moveInto(bigger);
      bigger->size = static_cast<std::uint32_t>(bigger->size + 1);
      destroy(std::exchange(block_, bigger));
      return *made;
    }
    T* made = new (block_->items() + block_->size) T(std::forward<Args>(args)...);
    ++block_->size;
    return *made;
  }
  void pop_back() {
    back().~T();
    // Dropping to zero frees the block, so the room is not kept for later items.
    if (--block_->size == 0) clear();
  }

  iterator insert(const_iterator position, T item) {
    // Kept as an index because appending may replace the block and leave the position dangling.
    const std::size_t at = static_cast<std::size_t>(position - begin());
    emplace_back(std::move(item));
    // The item is appended and then turned into place: inserting x at 1 in a, b, c gives a, b, c,
    // x and then a, x, b, c.
    std::rotate(begin() + at, end() - 1, end());
    return begin() + at;
  }
  template <class It>
  iterator insert(const_iterator position, It first, It last) {
    const std::size_t at = static_cast<std::size_t>(position - begin());
    const std::size_t before = size();
    for (; first != last; ++first) emplace_back(*first);
    // Everything appended since `before` moves ahead of the old tail in one turn, keeping the
    // order of both parts.
    std::rotate(begin() + at, begin() + before, end());
    return begin() + at;
  }
  iterator erase(const_iterator position) { return erase(position, position + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    const std::size_t at = static_cast<std::size_t>(first - begin());
    const std::size_t count = static_cast<std::size_t>(last - first);
    if (count == 0) return begin() + at;
    // Closes the gap, then destroys the tail: erasing two items at 1 from a, b, c, d moves d to
    // place 1, and the last two places are destroyed.
    std::move(begin() + at + count, end(), begin() + at);
    for (std::size_t i = 0; i < count; ++i) {
      (end() - 1)->~T();
      --block_->size;
    }
    if (block_->size == 0) {
      clear();
      // A null iterator equals end() of a list without a block, so loops that erase as they go
      // still stop.
      return nullptr;
    }
    return begin() + at;
  }
  void resize(std::size_t wanted) {
    while (size() > wanted) pop_back();
    // One exact allocation instead of a series of growth steps while the missing items are made.
    if (wanted > size()) reserve(wanted);
    while (size() < wanted) emplace_back();
  }
  void clear() { destroy(std::exchange(block_, nullptr)); }

  // The items may be ours: the new block is filled before the old one goes.
  template <class It>
  void assign(It first, It last) {
    // The range is walked twice, once to count and once to copy, so it must allow a second pass.
    const auto count = static_cast<std::size_t>(std::distance(first, last));
    Block* made = count ? Block::make(count, nullptr) : nullptr;
    for (; first != last; ++first) {
      new (made->items() + made->size) T(*first);
      // Counted one by one, so the size never covers an item that has not been made.
      ++made->size;
    }
    destroy(std::exchange(block_, made));
  }

  friend bool operator==(const TovikCompactVector& a, const TovikCompactVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const TovikCompactVector& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  // The items sit right after this header in one allocation.
  struct Block {
    std::uint32_t size = 0;
    // Shares one 32-bit word with the arena bit, which leaves 31 bits for the capacity.
    std::uint32_t capacity : 31 = 0;
    // Made in an arena, which its address then names; else made on the heap.
    std::uint32_t inArena : 1 = 0;

    // The arena is found from the block's own address, so the list needs no pointer to it.
    TovikElementArena* arena() { return inArena ? TovikElementArena::of(this) : nullptr; }

    static constexpr std::size_t itemsOffset() {
      // Rounds the header up to the item's alignment: an 8-byte header stays 8 for items aligned
      // to 8 and becomes 16 for items aligned to 16.
      return (sizeof(Block) + alignof(T) - 1) / alignof(T) * alignof(T);
    }
    static constexpr std::size_t alignment() { return std::max(alignof(T), alignof(Block)); }
    T* items() {
      return std::launder(reinterpret_cast<T*>(reinterpret_cast<std::byte*>(this) + itemsOffset()));
    }

    static std::size_t bytesFor(std::size_t capacity) { return itemsOffset() + capacity * sizeof(T); }

    static Block* make(std::size_t capacity, TovikElementArena* arena) {
      const std::size_t bytes = bytesFor(capacity);
      void* memory = tovikMakeBlock(arena, bytes, alignment());
      Block* block = new (memory) Block();
      block->capacity = static_cast<std::uint32_t>(capacity);
      block->inArena = arena != nullptr;
      return block;
    }
  };

  static void destroy(Block* block) {
    if (!block) return;
    T* items = block->items();
    for (std::uint32_t i = 0; i < block->size; ++i) items[i].~T();
    TovikElementArena* arena = block->arena();
    // Arena and byte count are read from the header, so both must be taken before the header is
    // destroyed.
    const std::size_t bytes = Block::bytesFor(block->capacity);
    block->~Block();
    tovikFreeBlock(arena, block, bytes, Block::alignment());
  }

  // One item more while a list is small, so the usual one to four items fit exactly, then half
  // as many again so long lists stay linear.
  std::size_t grownCapacity() const {
    const std::size_t held = capacity();
    // Capacities run 1, 2, 3, 4, 6, 9, 13 when items are added one at a time.
    return held + std::max<std::size_t>(1, held < 4 ? 1 : held / 2);
  }

  // Moves the items into `bigger`, whose size counts them afterwards.
  void moveInto(Block* bigger) {
    if (!block_) return;
    T* items = block_->items();
    // The moved-from items stay in the old block, where destroy() still has to end them.
    for (std::uint32_t i = 0; i < block_->size; ++i) new (bigger->items() + i) T(std::move(items[i]));
    bigger->size = block_->size;
  }

  void reallocate(std::size_t wanted, TovikElementArena* arena) {
    // An existing block's arena wins over the one passed in, which counts only for the first
    // block.
    Block* bigger = Block::make(wanted, block_ ? block_->arena() : arena);
    moveInto(bigger);
    destroy(std::exchange(block_, bigger));
  }

  Block* block_ = nullptr;
};

}  // namespace tovik::language
