#include "project/pictures/background_image_fitter.h"

#include "base/loop/run_on_worker.h"

namespace tovik::project {

base::Future<FittedImage> BackgroundImageFitter::fit(std::vector<uint8_t> bytes, std::string mimeType,
                                                     ImageBudget budget) {
  // The worker owns its copies: the picture may be fitted after the caller went.
  auto picture = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return base::runOnWorker([picture, mimeType = std::move(mimeType), budget = std::move(budget)] {
    return fitImageForModel(*picture, mimeType, budget);
  });
}

}  // namespace tovik::project
