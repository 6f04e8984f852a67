#pragma once

// The image generation dialog's actions that need more than its controller: the file dialog for
// a reference picture, the picture viewer and the credits top-up.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

class ImageGenerationController;

// The dialog's element while the dialog stands, else null: asked again whenever something is to
// open over it, since a dialog closed meanwhile leaves no element to open from.
using ImageGenerationPlace = std::function<quillon::Element*()>;

// What the actions open; an unset one shows nothing.
struct ImageGenerationHosts {
  // The chosen picture's path; none when the person cancels. The place is asked only when the
  // studio's own file dialog is to open, after the desktop's chooser turned out missing.
  std::function<base::Future<std::optional<std::string>>(ImageGenerationPlace place)> chooseReference;
  std::function<void(quillon::BuildContext& context, std::vector<std::uint8_t> bytes)> showImage;
  std::function<void(quillon::BuildContext& context)> showTopUp;
};

// "imagegen:add-reference", "imagegen:zoom-reference:" + position, "imagegen:zoom" and
// "imagegen:topup": true, also when nothing could be shown; false for any other action.
base::Future<bool> runImageGenerationHostAction(std::shared_ptr<ImageGenerationController> controller,
                                                ImageGenerationPlace place, const std::string& action,
                                                const ImageGenerationHosts& hosts);

}  // namespace tovik::editor
