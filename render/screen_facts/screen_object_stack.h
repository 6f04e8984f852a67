#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace quillon {
class RenderObject;
}

namespace tovik::render {

// A stack of render objects that keeps its first entries in place: the subtree of a tag is
// mostly a short chain, and a visit per tag must not pay an allocation for it.
class ScreenObjectStack {
 public:
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

  void push(const quillon::RenderObject* object) {
    if (size_ < kInPlace) {
      inPlace_[size_] = object;
    } else {
      spilled_.push_back(object);
    }
    ++size_;
  }

  const quillon::RenderObject* pop() {
    --size_;
    if (size_ < kInPlace) return inPlace_[size_];
    const quillon::RenderObject* top = spilled_.back();
    spilled_.pop_back();
    return top;
  }

  // Reverses the entries from `first` to the top.
  void reverseFrom(std::size_t first) {
    for (std::size_t low = first, high = size_; low + 1 < high; ++low, --high) std::swap(at(low), at(high - 1));
  }

 private:
  static constexpr std::size_t kInPlace = 16;

  const quillon::RenderObject*& at(std::size_t index) {
    return index < kInPlace ? inPlace_[index] : spilled_[index - kInPlace];
  }

  std::array<const quillon::RenderObject*, kInPlace> inPlace_;
  std::vector<const quillon::RenderObject*> spilled_;
  std::size_t size_ = 0;
};

}  // namespace tovik::render
