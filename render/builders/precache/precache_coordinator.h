#pragma once

#include <vector>

#include "base/async/future.h"
#include "render/builders/precache/precache_request.h"

namespace tovik::render {

class PrecacheCoordinator {
 public:
  static constexpr int kWaitMs = 120;
  // Starts every request; completes when the local ones (JSON files and records) are done, or
  // after 120 ms. Never fails.
  static base::Future<void> warmAll(const std::vector<PrecacheRequest>& requests);
};

}  // namespace tovik::render
