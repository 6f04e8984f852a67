#pragma once

// Short class names for the compiler's hoisted styles: "r" and a word of lowercase letters,
// shortest first, skipping the names the page vocabulary already uses.

#include <string>
#include <vector>

namespace tovik::web {

class StyleClassNames {
 public:
  // The next name of the endless sequence ra, rb, …, rz, raa, rab, …
  std::string next();

 private:
  // Letters as digits of base 26, most significant first.
  std::vector<int> word_;
};

}  // namespace tovik::web
