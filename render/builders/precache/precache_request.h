#pragma once

#include <functional>
#include <string>

#include "base/async/future.h"

namespace tovik::render {

// One resource a document names, warmed before its first frame.
struct PrecacheRequest {
  // "json", "records", "image" or "http".
  std::string kind;
  int priority = 0;
  bool blocking = false;
  std::function<base::Future<void>()> start;
};

}  // namespace tovik::render
