#pragma once

// What the image generation dialog needs of the state behind it: it listens, shows the prompt
// and the price when its document cannot show, and sends every action on.

#include <string>

#include "base/async/future.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

class ImageGenerationView : public quillon::ChangeNotifier {
 public:
  // True when the action was the view's own.
  virtual base::Future<bool> handleAction(std::string action) = 0;
  virtual const std::string& prompt() const = 0;
  // Credits for one picture of the current choice.
  virtual double price() const = 0;
};

}  // namespace tovik::editor
