#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

namespace tovik::editor {

// How one shared text differs from the one before it, as its editor knew when it made it: both
// begin with `prefix` bytes alike and end with `suffix` bytes alike. Who follows a text through
// its edits reads only the bytes between, not the whole of both texts, to find the change.
struct TextChange {
  std::weak_ptr<const std::string> from;
  std::weak_ptr<const std::string> to;
  std::size_t prefix = 0;
  std::size_t suffix = 0;

  // Whether this tells how `after` differs from `before` (both the very texts it was made for).
  [[nodiscard]] bool between(const std::shared_ptr<const std::string>& before,
                             const std::shared_ptr<const std::string>& after) const {
    if (!before || !after || from.lock() != before || to.lock() != after) return false;
    return prefix + suffix <= std::min(before->size(), after->size());
  }
};

}  // namespace tovik::editor
