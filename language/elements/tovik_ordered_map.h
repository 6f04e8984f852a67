#pragma once

// Insertion-ordered map for element parameters. An element holds several of these and most
// are empty, so an empty map is one null pointer and a filled one a single block sized to what
// it holds. Small maps (the usual case) are searched linearly; a hash index is kept once a map
// grows, so hostile lines with thousands of keys stay linear.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <unordered_map>
#include <utility>

#include "language/elements/tovik_element_arena.h"

namespace tovik::language {

template <class K, class V, class Hash = std::hash<K>>
class TovikOrderedMap {
 public:
  using Entry = std::pair<K, V>;

  TovikOrderedMap() = default;
  TovikOrderedMap(const TovikOrderedMap& other) {
    if (other.empty()) return;
    block_ = Block::make(other.size(), nullptr);
    for (const Entry& entry : other) block_->append(entry);
    rebuildIndex();
  }
  TovikOrderedMap& operator=(const TovikOrderedMap& other) {
    if (this != &other) *this = TovikOrderedMap(other);
    return *this;
  }
  TovikOrderedMap(TovikOrderedMap&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  TovikOrderedMap& operator=(TovikOrderedMap&& other) noexcept {
    if (this != &other) {
      Block::destroy(block_);
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  ~TovikOrderedMap() { Block::destroy(block_); }

  std::size_t size() const { return block_ ? block_->size : 0; }
  bool empty() const { return size() == 0; }
  const Entry* begin() const { return block_ ? block_->entries() : nullptr; }
  const Entry* end() const { return begin() + size(); }
  Entry* begin() { return block_ ? block_->entries() : nullptr; }
  Entry* end() { return begin() + size(); }
  std::span<const Entry> entries() const { return {begin(), size()}; }
  // Where the entries live, for a walk that fetches memory ahead of reading it.
  const void* storage() const { return block_; }

  // Lookups take anything the key compares with (a text for a name key), so a lookup makes no key.
  template <class Q = K>
  const V* find(const Q& key) const {
    std::ptrdiff_t i = indexOf(key);
    return i < 0 ? nullptr : &begin()[i].second;
  }
  template <class Q = K>
  V* find(const Q& key) {
    std::ptrdiff_t i = indexOf(key);
    return i < 0 ? nullptr : &begin()[i].second;
  }
  template <class Q = K>
  bool contains(const Q& key) const {
    return indexOf(key) >= 0;
  }

  // An existing key keeps its position; a new key goes last. A map's first entry makes its room
  // in `arena` when one is given; once made, the map grows where it began. A key may be anything
  // the key type is made from. A value given by reference is copied first: it may be an entry
  // that growing would move.
  template <class Q = K>
  void set(Q&& key, const V& value, TovikElementArena* arena = nullptr) {
    put(std::forward<Q>(key), V(value), arena);
  }
  template <class Q = K>
  void set(Q&& key, V&& value, TovikElementArena* arena = nullptr) {
    put(std::forward<Q>(key), std::move(value), arena);
  }

  template <class Q = K>
  bool erase(const Q& key) {
    std::ptrdiff_t i = indexOf(key);
    if (i < 0) return false;
    Entry* entries = begin();
    for (std::size_t at = static_cast<std::size_t>(i); at + 1 < block_->size; ++at) {
      entries[at] = std::move(entries[at + 1]);
    }
    entries[--block_->size].~Entry();
    if (block_->size == 0) {
      clear();
    } else if (block_->index()) {
      rebuildIndex();
    }
    return true;
  }

  void clear() {
    Block::destroy(block_);
    block_ = nullptr;
  }

  // Room for `capacity` entries in one block, for a map whose final size is known.
  void reserve(std::size_t capacity, TovikElementArena* arena = nullptr) {
    if (capacity > (block_ ? block_->capacity : 0)) growTo(capacity, arena);
  }

 private:
  static constexpr std::size_t kLinearLimit = 16;

  using Index = std::unordered_map<K, std::size_t, Hash, std::equal_to<>>;

  // The entries sit right after this header in one allocation. Only a block with room for more
  // than the linear limit has a slot for the hash index, so a small map's header is one word.
  struct Block {
    std::uint32_t size = 0;
    std::uint32_t capacity : 31 = 0;
    // Made in an arena, which its address then names; else made on the heap.
    std::uint32_t inArena : 1 = 0;

    TovikElementArena* arena() { return inArena ? TovikElementArena::of(this) : nullptr; }

    static constexpr std::size_t roundUp(std::size_t bytes, std::size_t alignment) {
      return (bytes + alignment - 1) / alignment * alignment;
    }
    static constexpr bool hasIndexSlot(std::size_t capacity) { return capacity > kLinearLimit; }
    static constexpr std::size_t indexOffset() { return roundUp(sizeof(Block), alignof(Index*)); }
    static constexpr std::size_t entriesOffset(std::size_t capacity) {
      const std::size_t header = hasIndexSlot(capacity) ? indexOffset() + sizeof(Index*) : sizeof(Block);
      return roundUp(header, alignof(Entry));
    }
    static constexpr std::size_t alignment() {
      return std::max({alignof(Entry), alignof(Block), alignof(Index*)});
    }
    std::byte* bytes() { return reinterpret_cast<std::byte*>(this); }
    Entry* entries() { return std::launder(reinterpret_cast<Entry*>(bytes() + entriesOffset(capacity))); }
    Index* index() {
      return hasIndexSlot(capacity) ? *std::launder(reinterpret_cast<Index**>(bytes() + indexOffset()))
                                    : nullptr;
    }
    // Only a block with an index slot takes an index.
    void setIndex(std::unique_ptr<Index> index) {
      Index*& slot = *std::launder(reinterpret_cast<Index**>(bytes() + indexOffset()));
      delete slot;
      slot = index.release();
    }

    // Gives up the index without deleting it (it moved to another block).
    void releaseIndex() { *std::launder(reinterpret_cast<Index**>(bytes() + indexOffset())) = nullptr; }


    static std::size_t bytesFor(std::size_t capacity) {
      return entriesOffset(capacity) + capacity * sizeof(Entry);
    }
    static Block* make(std::size_t capacity, TovikElementArena* arena) {
      const std::size_t bytes = bytesFor(capacity);
      void* memory = tovikMakeBlock(arena, bytes, alignment());
      Block* block = new (memory) Block();
      block->capacity = static_cast<std::uint32_t>(capacity);
      block->inArena = arena != nullptr;
      if (hasIndexSlot(capacity)) new (block->bytes() + indexOffset()) Index*(nullptr);
      return block;
    }
    static void destroy(Block* block) {
      if (!block) return;
      Entry* entries = block->entries();
      for (std::uint32_t i = 0; i < block->size; ++i) entries[i].~Entry();
      delete block->index();
      TovikElementArena* arena = block->arena();
      const std::size_t bytes = bytesFor(block->capacity);
      block->~Block();
      tovikFreeBlock(arena, block, bytes, alignment());
    }
    void append(const Entry& entry) { new (entries() + size++) Entry(entry); }
    void append(Entry&& entry) { new (entries() + size++) Entry(std::move(entry)); }
    template <class Key>
    void emplace(Key&& key, V&& value) {
      new (entries() + size) Entry(std::forward<Key>(key), std::move(value));
      ++size;
    }
  };

  // The entry is made in its place: a value is moved or copied once on its way in.
  template <class Key>
  void put(Key&& key, V&& value, TovikElementArena* arena) {
    if (V* existing = find(key)) {
      *existing = std::move(value);
      return;
    }
    if (!block_ || block_->size == block_->capacity) grow(arena);
    block_->emplace(std::forward<Key>(key), std::move(value));
    if (Index* index = block_->index()) {
      const Entry& added = block_->entries()[block_->size - 1];
      index->emplace(added.first, block_->size - 1);
    } else if (block_->size > kLinearLimit) {
      rebuildIndex();
    }
  }

  // One entry more while a map is small, so the usual one to four parameters fit exactly, then
  // half as many again so long lines stay linear.
  void grow(TovikElementArena* arena) {
    const std::size_t held = block_ ? block_->capacity : 0;
    growTo(held + std::max<std::size_t>(1, held < 4 ? 1 : held / 2), arena);
  }

  void growTo(std::size_t capacity, TovikElementArena* arena) {
    Block* bigger = Block::make(capacity, block_ ? block_->arena() : arena);
    if (block_) {
      for (Entry& entry : *this) bigger->append(std::move(entry));
      // The entries keep their positions, so the index moves with them.
      if (Index* index = block_->index()) {
        bigger->setIndex(std::unique_ptr<Index>(index));
        block_->releaseIndex();
      }
      Block::destroy(block_);
    }
    block_ = bigger;
  }

  template <class Q>
  std::ptrdiff_t indexOf(const Q& key) const {
    if (!block_) return -1;
    if (const Index* index = block_->index()) {
      auto it = index->find(key);
      return it == index->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
    }
    const Entry* entries = begin();
    for (std::size_t i = 0; i < block_->size; ++i) {
      if (entries[i].first == key) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }

  void rebuildIndex() {
    if (!block_) return;
    if (!Block::hasIndexSlot(block_->capacity)) return;
    if (block_->size <= kLinearLimit) {
      block_->setIndex(nullptr);
      return;
    }
    auto index = std::make_unique<Index>();
    const Entry* entries = begin();
    for (std::size_t i = 0; i < block_->size; ++i) index->emplace(entries[i].first, i);
    block_->setIndex(std::move(index));
  }

  Block* block_ = nullptr;
};

}  // namespace tovik::language
