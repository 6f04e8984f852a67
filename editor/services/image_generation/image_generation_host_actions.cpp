#include "editor/services/image_generation/image_generation_host_actions.h"

#include <exception>

#include "base/files/file_system.h"
#include "editor/services/image_generation/image_generation_controller.h"
#include "project/assets/tovik_asset_media.h"
#include "quillon/views/element.h"

namespace tovik::editor {
namespace {

constexpr const char kZoomReference[] = "imagegen:zoom-reference:";

base::Future<void> attachChosenReference(std::shared_ptr<ImageGenerationController> controller,
                                         base::Future<std::optional<std::string>> choosing) {
  try {
    const std::optional<std::string> path = co_await choosing;
    if (!path) co_return;
    const std::size_t slash = path->find_last_of('/');
    base::Future<void> attaching = controller->attachReference(
        base::readFileBytes(*path), slash == std::string::npos ? *path : path->substr(slash + 1),
        project::tovikAssetMime(*path));
    co_await attaching;
  } catch (...) {
    // A picture that cannot be read or fitted leaves the dialog as it was.
  }
}

std::optional<int> imagegenIndex(const std::string& text) {
  try {
    std::size_t used = 0;
    const int index = std::stoi(text, &used);
    if (used != text.size()) return std::nullopt;
    return index;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void showBytes(const ImageGenerationPlace& place, const ImageGenerationHosts& hosts,
               std::optional<std::vector<std::uint8_t>> bytes) {
  quillon::Element* at = place ? place() : nullptr;
  if (bytes && at && hosts.showImage) hosts.showImage(*at, std::move(*bytes));
}

}  // namespace

base::Future<bool> runImageGenerationHostAction(std::shared_ptr<ImageGenerationController> controller,
                                                ImageGenerationPlace place, const std::string& action,
                                                const ImageGenerationHosts& hosts) {
  if (!controller) return base::makeReadyFuture(false);
  if (action == "imagegen:add-reference") {
    if (!hosts.chooseReference) return base::makeReadyFuture(true);
    return attachChosenReference(controller, hosts.chooseReference(std::move(place))).then([] { return true; });
  }
  if (action.rfind(kZoomReference, 0) == 0) {
    if (const std::optional<int> index = imagegenIndex(action.substr(sizeof kZoomReference - 1)))
      showBytes(place, hosts, controller->referenceBytes(*index));
    return base::makeReadyFuture(true);
  }
  if (action == "imagegen:zoom") {
    if (const std::optional<ImageCandidate> shown = controller->showing())
      showBytes(place, hosts, controller->previewBytes(shown->preview));
    return base::makeReadyFuture(true);
  }
  if (action == "imagegen:topup") {
    quillon::Element* at = place ? place() : nullptr;
    if (at && hosts.showTopUp) hosts.showTopUp(*at);
    return base::makeReadyFuture(true);
  }
  return base::makeReadyFuture(false);
}

}  // namespace tovik::editor
