#pragma once

#include "base/async/future.h"
#include "base/loop/clock.h"

namespace tovik::agents {

// Completes on the current loop once `duration` has passed.
base::Future<void> loopDelay(base::Duration duration);

}  // namespace tovik::agents
