#pragma once

// The walk of a dying tree, as every teardown of one runs it. It waits on memory, not on work:
// elements pass through three rings on their way to their visit. Entering the first starts
// fetching the element, the second its parameters and extras, the third the extras' maps, so by
// its visit each has had the time of several others' visits to arrive.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "language/elements/tovik_single_child_element.h"

namespace tovik::language {

class TovikTeardownRings {
 public:
  // Visits every element of `pending` and whatever the visits add to it, until none is left.
  template <class Visit>
  void walk(std::vector<TovikElementPtr>& pending, Visit&& visit) {
    while (!pending.empty() || !fetching_.empty() || !fetched_.empty() || !ready_.empty()) {
      // With nothing pending the rings drain, each moving on once the one before it is empty.
      const bool draining = pending.empty();
      if (ready_.full() || (draining && fetching_.empty() && fetched_.empty())) visit(ready_.pop());
      if (!fetched_.empty() && (fetched_.full() || (draining && fetching_.empty()))) {
        TovikElementPtr element = fetched_.pop();
        fetchExtras(*element);
        ready_.push(std::move(element));
      }
      if (!fetching_.empty() && (fetching_.full() || draining)) {
        TovikElementPtr element = fetching_.pop();
        fetchParams(*element);
        fetched_.push(std::move(element));
      }
      if (!pending.empty()) {
        fetchElement(pending.back().get());
        fetching_.push(std::move(pending.back()));
        pending.pop_back();
      }
    }
  }

 private:
  // A fixed ring of elements on their way through the walk.
  class Ring {
   public:
    static constexpr std::size_t kSize = 16;
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == kSize; }
    void push(TovikElementPtr element) { slots_[(first_ + count_++) % kSize] = std::move(element); }
    TovikElementPtr pop() {
      TovikElementPtr element = std::move(slots_[first_]);
      first_ = (first_ + 1) % kSize;
      --count_;
      return element;
    }

   private:
    std::array<TovikElementPtr, kSize> slots_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
  };

  // An element spans three lines or four with the counts made beside it; the visit reads them all.
  static void fetchElement(const TovikElement* element) {
    const auto* start = reinterpret_cast<const char*>(element) - 2 * sizeof(void*);
    for (std::size_t offset = 0; offset < sizeof(TovikSingleElement) + 2 * sizeof(void*); offset += 64) {
      __builtin_prefetch(start + offset);
    }
  }
  static void fetchParams(const TovikElement& element) {
    if (const auto* params = static_cast<const char*>(element.params.storage())) {
      __builtin_prefetch(params);
      __builtin_prefetch(params + 64);
    }
    __builtin_prefetch(element.positional.data());
    __builtin_prefetch(element.extras_);
  }
  static void fetchExtras(const TovikElement& element) {
    if (const TovikElementExtras* extras = element.extras_) {
      __builtin_prefetch(extras->rawParams.storage());
      __builtin_prefetch(extras->expressions.storage());
    }
  }

  Ring fetching_;
  Ring fetched_;
  Ring ready_;
};

}  // namespace tovik::language
