#include "web/ambient/style_class_names.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tovik::web {

namespace {

bool reserved(const std::string& name) {
  static constexpr std::array<std::string_view, 6> names = {"rink",  "rbtn", "rfadein",
                                                            "rpage", "rtap", "rctl"};
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string StyleClassNames::next() {
  while (true) {
    // Count up; past "z…z" the words grow by one letter and start again at "a…a".
    std::size_t i = word_.size();
    while (i > 0 && word_[i - 1] == 25) word_[--i] = 0;
    if (i == 0) {
      word_.insert(word_.begin(), 0);
      if (word_.size() > 1) std::fill(word_.begin(), word_.end(), 0);
    } else {
      ++word_[i - 1];
    }
    std::string name = "r";
    for (int letter : word_) name += static_cast<char>('a' + letter);
    if (!reserved(name)) return name;
  }
}

}  // namespace tovik::web
