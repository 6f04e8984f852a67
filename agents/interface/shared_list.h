#pragma once

#include <memory>
#include <vector>

namespace tovik::agents {

// A list that is published once and never changed afterwards: records and their copies share it.
template <class T>
using SharedList = std::shared_ptr<const std::vector<T>>;

template <class T>
SharedList<T> shareList(std::vector<T> items) {
  return std::make_shared<const std::vector<T>>(std::move(items));
}

// The one empty list of a type, shared by everything that has no items.
template <class T>
const SharedList<T>& emptyList() {
  static const SharedList<T> empty = std::make_shared<const std::vector<T>>();
  return empty;
}

}  // namespace tovik::agents
