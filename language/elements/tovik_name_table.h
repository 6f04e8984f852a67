#pragma once

// The distinct names of one document: every element name and parameter key read from its
// text is one shared TovikName per distinct text.

#include <functional>
#include <string_view>
#include <unordered_set>

#include "language/values/tovik_name.h"

namespace tovik::language {

class TovikNameTable {
 public:
  TovikName intern(std::string_view text) {
    if (auto it = names_.find(text); it != names_.end()) return *it;
    return *names_.emplace(text).first;
  }

  std::size_t size() const { return names_.size(); }

 private:
  std::unordered_set<TovikName, TovikNameHash, std::equal_to<>> names_;
};

}  // namespace tovik::language
