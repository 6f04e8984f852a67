#pragma once

// The tokens of one expression in a single block: a count, the end offset of each token and
// their characters. A parsed document holds tens of thousands of expressions of a few short
// tokens each, where a list of strings would take a string and an allocation per token.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::language {

class TovikTokenList {
 public:
  TovikTokenList() = default;
  TovikTokenList(const TovikTokenList& other) { *this = other; }
  TovikTokenList& operator=(const TovikTokenList& other) {
    if (this == &other) return *this;
    block_.reset();
    if (other.empty()) return *this;
    const Header& from = other.header();
    allocate(from.count, from.bytes);
    std::memcpy(ends(), other.ends(), from.count * sizeof(std::uint32_t));
    std::memcpy(chars(), other.chars(), from.bytes);
    header().count = from.count;
    header().bytes = from.bytes;
    return *this;
  }
  TovikTokenList(TovikTokenList&&) noexcept = default;
  TovikTokenList& operator=(TovikTokenList&&) noexcept = default;

  std::size_t size() const { return block_ ? header().count : 0; }
  bool empty() const { return size() == 0; }

  std::string_view operator[](std::size_t index) const {
    const std::uint32_t from = index == 0 ? 0 : ends()[index - 1];
    return {chars() + from, ends()[index] - from};
  }
  std::string_view back() const { return (*this)[size() - 1]; }

  void push_back(std::string_view token) {
    reserveFor(1, token.size());
    Header& at = header();
    std::memcpy(chars() + at.bytes, token.data(), token.size());
    at.bytes += static_cast<std::uint32_t>(token.size());
    ends()[at.count++] = at.bytes;
  }
  // Joins `text` onto the last token.
  void appendToBack(std::string_view text) {
    reserveFor(0, text.size());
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
    *this = TovikTokenList(*this);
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
    std::uint32_t bytesCapacity = 0;
  };

  Header& header() const { return *reinterpret_cast<Header*>(block_.get()); }
  std::uint32_t* ends() const { return reinterpret_cast<std::uint32_t*>(block_.get() + sizeof(Header)); }
  char* chars() const {
    return reinterpret_cast<char*>(block_.get() + sizeof(Header) + header().countCapacity * sizeof(std::uint32_t));
  }

  void allocate(std::size_t countCapacity, std::size_t bytesCapacity) {
    block_ = std::make_unique_for_overwrite<std::byte[]>(sizeof(Header) + countCapacity * sizeof(std::uint32_t) +
                                                         bytesCapacity);
    new (block_.get()) Header{0, static_cast<std::uint32_t>(countCapacity), 0,
                              static_cast<std::uint32_t>(bytesCapacity)};
  }

  // Room for `tokens` more tokens of `bytes` more characters, doubling so appends stay linear.
  void reserveFor(std::size_t tokens, std::size_t bytes) {
    const std::size_t count = size() + tokens;
    const std::size_t used = (block_ ? header().bytes : 0) + bytes;
    if (block_ && count <= header().countCapacity && used <= header().bytesCapacity) return;
    TovikTokenList bigger;
    bigger.allocate(std::max<std::size_t>(count, 2 * (block_ ? header().countCapacity : 4)),
                    std::max<std::size_t>(used, 2 * (block_ ? header().bytesCapacity : 16)));
    if (block_) {
      std::memcpy(bigger.ends(), ends(), size() * sizeof(std::uint32_t));
      std::memcpy(bigger.chars(), chars(), header().bytes);
      bigger.header().count = header().count;
      bigger.header().bytes = header().bytes;
    }
    *this = std::move(bigger);
  }

  std::unique_ptr<std::byte[]> block_;
};

}  // namespace tovik::language
