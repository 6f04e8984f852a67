#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "analysis/diagnostics/shared_const.h"

namespace tovik::analysis {

// A finding's list (its offered fixes, the values its place accepts), one allocation shared by
// every copy and none when empty: most findings have none, and copies of a finding are many.
// Reads like a const std::vector; it is replaced, never changed.
template <class T>
class SharedList {
 public:
  SharedList() = default;
  SharedList(std::vector<T> items) {
    if (!items.empty()) items_ = SharedConst<std::vector<T>>(std::move(items));
  }
  SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}

  [[nodiscard]] const std::vector<T>& items() const {
    static const std::vector<T> kNone;
    return items_ ? *items_ : kNone;
  }
  operator const std::vector<T>&() const { return items(); }

  [[nodiscard]] bool empty() const { return !items_; }
  [[nodiscard]] std::size_t size() const { return items().size(); }
  [[nodiscard]] typename std::vector<T>::const_iterator begin() const { return items().begin(); }
  [[nodiscard]] typename std::vector<T>::const_iterator end() const { return items().end(); }
  const T& operator[](std::size_t index) const { return items()[index]; }
  [[nodiscard]] const T& front() const { return items().front(); }

  friend bool operator==(const SharedList& a, const SharedList& b) {
    return a.items_.sharesWith(b.items_) || a.items() == b.items();
  }
  friend bool operator==(const SharedList& a, const std::vector<T>& b) { return a.items() == b; }

 private:
  SharedConst<std::vector<T>> items_;
};

}  // namespace tovik::analysis
