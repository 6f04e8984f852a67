#pragma once

// What a host decides for the toolkit's views in its process. The program owns one and puts it
// in scope for its run; a test makes its own, so what one test sets does not reach the next.

#include <exception>
#include <functional>

#include "base/scope/host_scope.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/view.h"

namespace quillon {

struct ToolkitHost {
  // What an element shows in place of a build that threw; hosts that show failures their own
  // way set it, and without it (or when it gives none) the failing element takes no space.
  std::function<ViewRef(std::exception_ptr)> errorViewBuilder;
  // The connected platform clipboard, or the text copied without one.
  ClipboardState clipboard;
};

// The host in scope: the innermost one a ToolkitHostScope put there, else the one a program
// without a host of its own runs with.
ToolkitHost& toolkitHost();

// Puts a host in scope for this object's lifetime; the enclosing host comes back after it.
using ToolkitHostScope = base::HostScope<ToolkitHost>;

}  // namespace quillon
