#pragma once

// What an element shows in place of a build that threw. The failure itself goes to the build
// owner's error hook; the rest of the tree builds as usual.

#include <exception>

#include "quillon/views/view.h"

namespace quillon {

class ErrorView {
 public:
  // The view of the host in scope's error view builder, else an empty box.
  static ViewRef forError(std::exception_ptr error);
};

}  // namespace quillon
