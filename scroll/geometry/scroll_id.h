#pragma once

#include <cstddef>
#include <string>

namespace tovik::scroll {

// The identity under which a view is registered with its coordinator.
struct ScrollId {
  long long coordinator = 0;  // identity of the coordinator's state
  int parent = -1;            // the view's item index in its parent view; -1 for a root
  std::string toString() const;
  bool operator==(const ScrollId&) const = default;
};

struct ScrollIdHash {
  std::size_t operator()(const ScrollId& id) const;
};

}  // namespace tovik::scroll
