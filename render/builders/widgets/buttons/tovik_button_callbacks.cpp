#include "render/builders/widgets/buttons/tovik_button_callbacks.h"

namespace tovik::render {

// The context is the button's enclosing builder view, which outlives every call the button makes.
std::function<void()> tovikPressHandler(const TovikVoidCallback& onPressed, quillon::BuildContext& context) {
  if (!onPressed) return {};
  quillon::BuildContext* place = &context;
  return [onPressed, place] { onPressed(*place); };
}

std::function<void(bool)> tovikHoverHandler(const TovikVoidCallback& onHover, const TovikVoidCallback& onExit,
                                            quillon::BuildContext& context) {
  if (!onHover && !onExit) return {};
  quillon::BuildContext* place = &context;
  return [onHover, onExit, place](bool hovering) {
    const TovikVoidCallback& callback = hovering ? onHover : onExit;
    if (callback) callback(*place);
  };
}

}  // namespace tovik::render
