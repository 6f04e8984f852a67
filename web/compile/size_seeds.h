#pragma once

// The build-time values that layout builders seed into size and scroll-offset variables. The
// values from before the first seeding are put back before the client script is written, so
// the browser starts from the page's own values.

#include <utility>
#include <vector>

#include "language/values/tovik_value.h"
#include "web/compile/script_fragments.h"

namespace tovik::web {

class SizeSeeds {
 public:
  // Remembers the variable's current value unless it is already remembered.
  void record(const VariablePtr& variable);
  // Puts every remembered value back through the variable's setter, so its listeners run, in
  // record order; then forgets them.
  void restore();
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<VariablePtr, language::TovikValue>> entries_;
};

}  // namespace tovik::web
