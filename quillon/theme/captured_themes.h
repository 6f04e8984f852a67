#pragma once

#include <functional>
#include <vector>

#include "quillon/views/element.h"

namespace quillon {

// The themes around one place of the tree, to be put around views shown elsewhere (a dialog in
// the navigator's overlay looks like the page that opened it).
class CapturedThemes {
 public:
  // The nearest material theme, iOS-style theme, icon theme and default text style between
  // `from` and `to` (exclusive; to the root when `to` is null).
  static CapturedThemes capture(const Element& from, const Element* to);
  ViewRef wrap(ViewRef child) const;
  bool empty() const { return wrappers_.empty(); }

 private:
  // Innermost first.
  std::vector<std::function<ViewRef(ViewRef)>> wrappers_;
};

}  // namespace quillon
