#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "project/pictures/fit_image_for_model.h"

namespace tovik::project {

// Runs fitImageForModel on a worker of the loop of the thread that asks, and completes the future
// on that loop.
class BackgroundImageFitter {
 public:
  base::Future<FittedImage> fit(std::vector<uint8_t> bytes, std::string mimeType, ImageBudget budget);
};

}  // namespace tovik::project
