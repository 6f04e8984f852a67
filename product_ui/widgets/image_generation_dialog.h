#pragma once

// The modal dialog in which the person approves and steers an agent's picture request: the
// document "chrome/image_generation" over the controller, or a small native panel with the
// prompt, the price and "Cancel" when the document cannot show.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/services/image_generation/image_generation_handler.h"
#include "product_ui/palette/command_palette.h"
#include "quillon/views/view.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::product_ui {

// The dialog on screen: one at a time, since the handler refuses a second request. The product
// window's shell services keep it for the elements that show the dialog's data and pictures.
struct ShownImageGeneration {
  // The controller of the dialog shown now, or none.
  std::shared_ptr<editor::ImageGenerationController> view;
  editor::ImagePreviewReader previews;

  // The shown dialog's bytes of an image key; none without a dialog.
  std::optional<std::vector<std::uint8_t>> preview(const std::string& key) const;
};

// Records the dialog in `shown` and completes when it has closed; `shown` is cleared then. What
// the controller leaves goes to `hostAction` while the dialog still stands.
base::Future<void> showImageGenerationDialog(quillon::Element& context, std::shared_ptr<ShownImageGeneration> shown,
                                             std::shared_ptr<editor::ImageGenerationController> view,
                                             editor::ImagePreviewReader previews, MarkupLoader markupLoader,
                                             editor::ImageGenerationHostAction hostAction);

// What the dialog shows when its document cannot: the prompt, the price and "Cancel", which
// cancels the generation and then runs `close`.
quillon::ViewRef imageGenerationFallback(quillon::BuildContext& context,
                                         const std::shared_ptr<editor::ImageGenerationController>& view,
                                         std::function<void()> close);

}  // namespace tovik::product_ui
