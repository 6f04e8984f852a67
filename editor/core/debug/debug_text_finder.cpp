/*
 * Walks the element tree of view 0 depth first and returns the boxes of matching text views as a
 * JSON array in tree order, "[]" when there is no binding or root.
 */
#include "editor/core/debug/debug_text_finder.h"

#include <functional>

#include "base/json/json.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/binding.h"
#include "quillon/views/element.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {

std::string debugFindText(const std::string& text) {
  base::Json found = base::Json::array();
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  quillon::Element* root = binding ? binding->rootElement(0) : nullptr;
  if (!root) return found.dump();
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    const auto* view = dynamic_cast<const quillon::Text*>(&element.view());
    if (view && view->data == text) {
      auto* box = dynamic_cast<quillon::RenderBox*>(element.renderObject());
      // Position and size are read only from an attached, laid-out box; a match without one adds
      // no entry.
      if (box && box->attached() && box->hasSize() && box->size().width > 0 && box->size().height > 0) {
        const quillon::Offset origin = box->localToGlobal({0, 0});
        found.push_back(
            {{"x", origin.dx}, {"y", origin.dy}, {"w", box->size().width}, {"h", box->size().height}});
      }
      // Stops below a match even when its box was passed over, so nothing nested in it is listed.
      return;
    }
    element.visitChildren(walk);
  };
  walk(*root);
  return found.dump();
}

}  // namespace tovik::editor
