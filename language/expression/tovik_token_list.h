#pragma once

// The tokens of one expression in a single block: a count, the end offset of each token and
// their characters. A parsed document holds tens of thousands of expressions of a few short
// tokens each, where a list of strings would take a string and an allocation per token. A
// document's expressions keep their blocks in its arena.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "language/elements/tovik_element_arena.h"

namespace tovik::language {

class TovikTokenList {
 public:
  TovikTokenList() = default;
  // A copy is made on the heap.
  TovikTokenList(const TovikTokenList& other) { copyFrom(other, nullptr); }
  TovikTokenList& operator=(const TovikTokenList& other) {
    if (this != &other) {
      TovikTokenList copy(other);
      std::swap(block_, copy.block_);
    }
    return *this;
  }
  TovikTokenList(TovikTokenList&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  TovikTokenList& operator=(TovikTokenList&& other) noexcept {
    if (this != &other) {
      release();
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  ~TovikTokenList() { release(); }

  std::size_t size() const { return block_ ? header().count : 0; }
  bool empty() const { return size() == 0; }

  std::string_view operator[](std::size_t index) const {
    const std::uint32_t from = index == 0 ? 0 : ends()[index - 1];
    return {chars() + from, ends()[index] - from};
  }
  std::string_view back() const { return (*this)[size() - 1]; }

  // A list's first block is made in `arena` when one is given; once made, the list stays where
  // it began.
  void push_back(std::string_view token, TovikElementArena* arena = nullptr) {
    reserveFor(1, token.size(), arena);
    Header& at = header();
    std::memcpy(chars() + at.bytes, token.data(), token.size());
    at.bytes += static_cast<std::uint32_t>(token.size());
    ends()[at.count++] = at.bytes;
  }
  // Joins `text` onto the last token.
  void appendToBack(std::string_view text) {
    reserveFor(0, text.size(), nullptr);
    Header& at = header();
    std::memcpy(chars() + at.bytes, text.data(), text.size());
    at.bytes += static_cast<std::uint32_t>(text.size());
    ends()[at.count - 1] = at.bytes;
  }
  // Gives back the room the list grew into.
  void shrinkToFit() {
    if (!block_) return;
    const Header& at = header();
    if (at.count == at.countCapacity && at.bytes == at.bytesCapacity) return;
    TovikTokenList exact;
    exact.copyFrom(*this, arena());
    *this = std::move(exact);
  }

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(const TovikTokenList* list, std::size_t index) : list_(list), index_(index) {}
    std::string_view operator*() const { return (*list_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

   private:
    const TovikTokenList* list_ = nullptr;
    std::size_t index_ = 0;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  std::vector<std::string> toVector() const { return {begin(), end()}; }

  friend bool operator==(const TovikTokenList& a, const TovikTokenList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }

 private:
  struct Header {
    std::uint32_t count = 0;
    std::uint32_t countCapacity = 0;
    std::uint32_t bytes = 0;
    std::uint32_t bytesCapacity : 31 = 0;
    // Made in an arena, which its address then names; else made on the heap.
    std::uint32_t inArena : 1 = 0;
  };

  Header& header() const { return *reinterpret_cast<Header*>(block_); }
  std::uint32_t* ends() const { return reinterpret_cast<std::uint32_t*>(block_ + sizeof(Header)); }
  char* chars() const {
    return reinterpret_cast<char*>(block_ + sizeof(Header) + header().countCapacity * sizeof(std::uint32_t));
  }
  TovikElementArena* arena() const {
    return block_ && header().inArena ? TovikElementArena::of(block_) : nullptr;
  }
  static std::size_t bytesFor(std::size_t countCapacity, std::size_t bytesCapacity) {
    return sizeof(Header) + countCapacity * sizeof(std::uint32_t) + bytesCapacity;
  }

  void allocate(std::size_t countCapacity, std::size_t bytesCapacity, TovikElementArena* arena) {
    const std::size_t size = bytesFor(countCapacity, bytesCapacity);
    block_ = static_cast<std::byte*>(tovikMakeBlock(arena, size, alignof(Header)));
    Header* made = new (block_) Header{0, static_cast<std::uint32_t>(countCapacity), 0,
                                       static_cast<std::uint32_t>(bytesCapacity)};
    made->inArena = arena != nullptr;
  }
  void release() {
    if (!block_) return;
    const Header& at = header();
    tovikFreeBlock(arena(), block_, bytesFor(at.countCapacity, at.bytesCapacity), alignof(Header));
    block_ = nullptr;
  }
  // An exact copy of `other`'s tokens, made in `arena` when one is given.
  void copyFrom(const TovikTokenList& other, TovikElementArena* arena) {
    if (other.empty()) return;
    const Header& from = other.header();
    allocate(from.count, from.bytes, arena);
    std::memcpy(ends(), other.ends(), from.count * sizeof(std::uint32_t));
    std::memcpy(chars(), other.chars(), from.bytes);
    header().count = from.count;
    header().bytes = from.bytes;
  }

  // Room for `tokens` more tokens of `bytes` more characters, doubling so appends stay linear.
  void reserveFor(std::size_t tokens, std::size_t bytes, TovikElementArena* firstIn) {
    const std::size_t count = size() + tokens;
    const std::size_t used = (block_ ? header().bytes : 0) + bytes;
    if (block_ && count <= header().countCapacity && used <= header().bytesCapacity) return;
    TovikTokenList bigger;
    bigger.allocate(std::max<std::size_t>(count, 2 * (block_ ? header().countCapacity : 4)),
                    std::max<std::size_t>(used, 2 * (block_ ? header().bytesCapacity : 16)),
                    block_ ? arena() : firstIn);
    if (block_) {
      std::memcpy(bigger.ends(), ends(), size() * sizeof(std::uint32_t));
      std::memcpy(bigger.chars(), chars(), header().bytes);
      bigger.header().count = header().count;
      bigger.header().bytes = header().bytes;
    }
    *this = std::move(bigger);
  }

  std::byte* block_ = nullptr;
};

}  // namespace tovik::language
