#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "project/pictures/fit_image_for_model.h"

namespace tovik::project {

// Runs fitImageForModel on a short-lived worker thread per picture and completes the future
// on the event loop of the thread that asked. Destroy the fitter before that loop: the
// destructor waits for the workers still running.
class BackgroundImageFitter {
 public:
  BackgroundImageFitter();
  ~BackgroundImageFitter();
  BackgroundImageFitter(const BackgroundImageFitter&) = delete;
  BackgroundImageFitter& operator=(const BackgroundImageFitter&) = delete;

  base::Future<FittedImage> fit(std::vector<uint8_t> bytes, std::string mimeType, ImageBudget budget);

 private:
  struct Workers;
  std::unique_ptr<Workers> workers_;
};

}  // namespace tovik::project
