#pragma once

// What an element shows in place of a build that threw. The failure itself goes to the build
// owner's error hook; the rest of the tree builds as usual.

#include <exception>
#include <functional>

#include "quillon/views/view.h"

namespace quillon {

class ErrorView {
 public:
  // Hosts that show failures their own way set this; without it the failing element takes no space.
  static inline std::function<ViewRef(std::exception_ptr)> builder;

  static ViewRef forError(std::exception_ptr error);
};

}  // namespace quillon
