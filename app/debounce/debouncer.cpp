/*
 * Keeps a single timer, so a new run drops the action still waiting.
 */
#include "app/debounce/debouncer.h"

#include <utility>

namespace tovik::app {

void Debouncer::run(base::Task action, std::optional<base::Duration> duration) {
  cancel();
  timer_ = base::Timer(duration.value_or(delay_), std::move(action));
}

void Debouncer::cancel() { timer_.cancel(); }

}  // namespace tovik::app
