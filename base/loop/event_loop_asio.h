#pragma once

// For .cpp files only: Asio is kept out of widely included headers.

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio/io_context.hpp>

#include "base/loop/event_loop.h"

namespace base {

// The io_context under the loop, for socket code written directly on Asio. Its handlers run on
// the loop thread inside a loop turn; microtasks they schedule run before the next task.
asio::io_context& ioContextOf(EventLoop& loop);

}  // namespace base
