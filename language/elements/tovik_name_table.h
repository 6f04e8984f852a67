#pragma once

// The distinct names of one document: every element name and parameter key read from its
// text is one shared TovikName per distinct text.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "language/values/tovik_name.h"

namespace tovik::language {

class TovikNameTable {
 public:
  const TovikName& intern(std::string_view text) {
    // A document repeats a few names on every line; a slot picked by a cheap mix of the text
    // finds them without hashing the whole text.
    if (!recent_) recent_ = std::make_unique<Recent>();
    TovikName& slot = (*recent_)[quickSlot(text)];
    if (slot.holdsText() && slot.view() == text) return slot;
    auto it = names_.find(text);
    if (it == names_.end()) it = names_.emplace(text).first;
    slot = *it;
    return *it;
  }

  std::size_t size() const { return names_.size(); }

 private:
  static constexpr std::size_t kRecentSlots = 128;
  using Recent = std::array<TovikName, kRecentSlots>;

  static std::size_t quickSlot(std::string_view text) {
    if (text.empty()) return 0;
    const auto at = [&](std::size_t i) {
      return static_cast<std::size_t>(static_cast<unsigned char>(text[i]));
    };
    return (text.size() * 131 + at(0) * 31 + at(text.size() / 2) * 7 + at(text.size() - 1)) % kRecentSlots;
  }

  std::unordered_set<TovikName, TovikNameHash, std::equal_to<>> names_;
  std::unique_ptr<Recent> recent_;
};

}  // namespace tovik::language
