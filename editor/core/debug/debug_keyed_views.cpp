#include "editor/core/debug/debug_keyed_views.h"

#include "base/json/json.h"
#include "quillon/foundation/key.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/binding.h"
#include "quillon/views/element.h"
#include "quillon/views/build_owner.h"
#include "quillon/views/view.h"
#include "render/scaling/app_capture.h"

namespace tovik::editor {

namespace {

// "[<linkHome>]", "[<\"linkHome\">]", "[GlobalValueKey linkHome]" and "[GlobalKey linkHome]" all
// name linkHome.
std::string keyName(const quillon::Key& key) {
  std::string text = key.toString();
  if (text.rfind("[<", 0) == 0 && text.size() >= 4) text = text.substr(2, text.size() - 4);
  else if (text.rfind("[GlobalValueKey ", 0) == 0) text = text.substr(16, text.size() - 17);
  else if (text.rfind("[GlobalKey ", 0) == 0) text = text.substr(11, text.size() - 12);
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
    text = text.substr(1, text.size() - 2);
  return text;
}

void collectKeyed(const quillon::Element& element, base::Json& rows) {
  const quillon::KeyRef& key = element.viewRef() ? element.viewRef()->key() : quillon::KeyRef();
  if (key) {
    auto* box = dynamic_cast<quillon::RenderBox*>(element.findRenderObject());
    if (box && box->attached() && box->hasSize()) {
      const quillon::Offset origin = box->localToGlobal({0, 0});
      rows.push_back({{"key", keyName(*key)},
                      {"x", origin.dx},
                      {"y", origin.dy},
                      {"w", box->size().width},
                      {"h", box->size().height}});
    }
  }
  element.visitChildren([&rows](quillon::Element& child) { collectKeyed(child, rows); });
}

}  // namespace

std::string keyedViewsReport() {
  base::Json rows = base::Json::array();
  // The window's view id is its native window's; the capture boundary holds what it shows, and
  // pages opened over the whole window (the sign-in page) sit beside it under the same root.
  if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
    if (const quillon::Element* root = binding->buildOwner().elementForGlobalKey(render::appCaptureBoundaryKey())) {
      while (root->parent()) root = root->parent();
      collectKeyed(*root, rows);
    }
  }
  return rows.dump();
}

}  // namespace tovik::editor
