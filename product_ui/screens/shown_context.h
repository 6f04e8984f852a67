#pragma once

#include <functional>

namespace quillon {
class Element;
}

namespace tovik::product_ui {

// The build position of the screen that asked, while that screen is still shown; null once it
// went. Work that waits (a folder chooser) asks again when it comes back instead of keeping the
// element.
using ShownContext = std::function<quillon::Element*()>;

}  // namespace tovik::product_ui
