#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/async/future.h"
#include "quillon/foundation/key.h"

namespace tovik::render {

// The key of the repaint boundary around the application's content ("appCaptureBoundary").
const quillon::KeyRef& appCaptureBoundaryKey();

// The PNG bytes of the application boundary rendered at the pixel ratio (2 when absent), or
// nothing when the boundary is not there or encoding gives no data.
base::Future<std::optional<std::vector<std::uint8_t>>> captureAppBoundary(
    std::optional<double> pixelRatio = std::nullopt);

}  // namespace tovik::render
