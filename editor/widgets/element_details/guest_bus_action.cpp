/*
 * Awaits a bus operation in a detached coroutine that catches its exceptions, so callers need not
 * keep the future.
 */
#include "editor/widgets/element_details/guest_bus_action.h"

#include <exception>

#include "base/async/exception_text.h"
#include "quillon/foundation/debug_print.h"

namespace tovik::editor {
namespace {

// Both parameters are taken by value so that they live in the coroutine's frame after
// `runGuestBusAction` has returned.
base::Future<void> guestBusActionWatch(base::Future<void> action, std::string what) {
  std::string failure;
  try {
    co_await action;
  } catch (...) {
    failure = base::exceptionText(std::current_exception());
  }
  if (!failure.empty()) quillon::debugPrint("[inspector] " + what + " failed: " + failure);
}

}  // namespace

void runGuestBusAction(base::Future<void> action, std::string what) {
  (void)guestBusActionWatch(std::move(action), std::move(what));
}

}  // namespace tovik::editor
