/*
 * Finds the application's repaint boundary through a process-wide global key and renders it to PNG
 * bytes. The work is done before the function returns, so its future is already completed with the
 * bytes, with nothing, or with the caught exception.
 */
#include "render/scaling/app_capture.h"

#include "quillon/rendering/render_repaint_boundary.h"
#include "quillon/views/binding.h"
#include "quillon/views/element.h"
#include "quillon/views/global_key.h"

namespace tovik::render {

const quillon::KeyRef& appCaptureBoundaryKey() {
  static const quillon::KeyRef key = std::make_shared<quillon::GlobalKey>("appCaptureBoundary");
  return key;
}

base::Future<std::optional<std::vector<std::uint8_t>>> captureAppBoundary(std::optional<double> pixelRatio) {
  using Result = std::optional<std::vector<std::uint8_t>>;
  quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance();
  quillon::Element* element = binding ? binding->buildOwner().elementForGlobalKey(appCaptureBoundaryKey()) : nullptr;
  // The cast also gives null when the keyed element's render object is of another kind, which ends
  // in the same empty result as a missing binding or element.
  auto* boundary = element ? dynamic_cast<quillon::RenderRepaintBoundary*>(element->renderObject()) : nullptr;
  if (!boundary) return base::makeReadyFuture(Result());
  try {
    // The image is released when this scope ends, whether encoding succeeds or throws.
    const quillon::Image image = boundary->toImage(pixelRatio.value_or(2.0));
    std::vector<std::uint8_t> bytes = image.encodePng();
    if (bytes.empty()) return base::makeReadyFuture(Result());
    return base::makeReadyFuture(Result(std::move(bytes)));
  } catch (...) {
    return base::makeFailedFuture<Result>(std::current_exception());
  }
}

}  // namespace tovik::render
