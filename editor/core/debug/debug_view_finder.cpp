#include "editor/core/debug/debug_view_finder.h"

#include <functional>

#include "base/json/json.h"
#include "quillon/foundation/key.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_view.h"
#include "quillon/views/binding.h"
#include "quillon/views/element.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

bool debugViewMatches(const quillon::View& view, const std::optional<std::string>& key,
                      const std::optional<std::string>& text) {
  if (key) {
    const auto* value = dynamic_cast<const quillon::ValueKey<std::string>*>(view.key().get());
    if (value && value->value() == *key) return true;
  }
  if (text) {
    const auto* shown = dynamic_cast<const quillon::Text*>(&view);
    if (shown && shown->data == *text) return true;
  }
  return false;
}

// A hit at `point` reaches `box` or something inside it.
bool debugHitReaches(quillon::RenderView& root, quillon::Offset point, const quillon::RenderObject* box) {
  quillon::HitTestResult result;
  root.hitTest(result, point);
  for (const quillon::HitTestEntry& entry : result.path())
    for (const quillon::RenderObject* at = entry.target; at; at = at->parent())
      if (at == box) return true;
  return false;
}

}  // namespace

std::string debugFindView(const std::optional<std::string>& key, const std::optional<std::string>& text) {
  base::Json answer{{"found", false}, {"hidden", 0}};
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  quillon::Element* rootElement = binding ? binding->rootElement(0) : nullptr;
  quillon::RenderView* rootView = binding ? binding->renderView(0) : nullptr;
  if (!rootElement || !rootView || (!key && !text)) return answer.dump();
  int hidden = 0;
  bool found = false;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    if (found) return;
    if (debugViewMatches(element.view(), key, text)) {
      auto* box = dynamic_cast<quillon::RenderBox*>(element.findRenderObject());
      if (box && box->attached() && box->hasSize() && box->size().width > 0 && box->size().height > 0) {
        const quillon::Offset origin = box->localToGlobal({0, 0});
        const quillon::Offset centre{origin.dx + box->size().width / 2, origin.dy + box->size().height / 2};
        if (debugHitReaches(*rootView, centre, box)) {
          found = true;
          answer = {{"found", true}, {"x", origin.dx}, {"y", origin.dy}, {"w", box->size().width},
                    {"h", box->size().height}};
          return;
        }
      }
      ++hidden;
    }
    element.visitChildren(walk);
  };
  walk(*rootElement);
  if (!found) answer["hidden"] = hidden;
  return answer.dump();
}

}  // namespace tovik::editor
