#include "editor/core/debug/debug_keyed_views.h"

#include "base/json/json.h"
#include "quillon/foundation/key.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_clip.h"
#include "quillon/rendering/sliver.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/binding.h"
#include "quillon/views/build_owner.h"
#include "quillon/views/element.h"
#include "quillon/views/view.h"
#include "render/scaling/app_capture.h"

namespace tovik::editor {

namespace {

// "[<linkHome>]", "[<\"linkHome\">]", "[GlobalValueKey linkHome]" and "[GlobalKey linkHome]" all
// name linkHome.
std::string keyName(const quillon::Key& key) {
  std::string text = key.toString();
  if (text.rfind("[<", 0) == 0 && text.size() >= 4)
    text = text.substr(2, text.size() - 4);
  else if (text.rfind("[GlobalValueKey ", 0) == 0)
    text = text.substr(16, text.size() - 17);
  else if (text.rfind("[GlobalKey ", 0) == 0)
    text = text.substr(11, text.size() - 12);
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
    text = text.substr(1, text.size() - 2);
  return text;
}

bool clipsChildren(const quillon::RenderObject& box) {
  return dynamic_cast<const quillon::RenderClipBase*>(&box) ||
         dynamic_cast<const quillon::RenderSingleChildViewport*>(&box) ||
         dynamic_cast<const quillon::RenderViewport*>(&box);
}

quillon::Rect globalRect(const quillon::RenderBox& box) {
  const quillon::Offset origin = box.localToGlobal({0, 0});
  return quillon::Rect::fromLTWH(origin.dx, origin.dy, box.size().width, box.size().height);
}

// The part of the box that is drawn: a control scrolled partly or wholly out of a list is cut
// to what shows, so the middle of its rectangle is where a click reaches it.
quillon::Rect shownRect(const quillon::RenderBox& box) {
  quillon::Rect rect = globalRect(box);
  for (const quillon::RenderObject* at = box.parent(); at; at = at->parent()) {
    const auto* clip = dynamic_cast<const quillon::RenderBox*>(at);
    if (clip && clip->hasSize() && clipsChildren(*clip)) rect = rect.intersect(globalRect(*clip));
  }
  if (rect.isEmpty()) return quillon::Rect::fromLTWH(rect.left, rect.top, 0, 0);
  return rect;
}

// The first viewport at or below the box, within a few proxies: a keyed scroll view's own.
const quillon::RenderSingleChildViewport* viewportOf(const quillon::RenderObject& box, int depth = 6) {
  if (const auto* viewport = dynamic_cast<const quillon::RenderSingleChildViewport*>(&box)) return viewport;
  const quillon::RenderSingleChildViewport* found = nullptr;
  if (depth > 0)
    box.visitChildren([&](quillon::RenderObject& child) {
      if (!found) found = viewportOf(child, depth - 1);
    });
  return found;
}

void collectKeyed(const quillon::Element& element, base::Json& rows) {
  const quillon::KeyRef& key = element.viewRef() ? element.viewRef()->key() : quillon::KeyRef();
  if (key) {
    auto* box = dynamic_cast<quillon::RenderBox*>(element.findRenderObject());
    if (box && box->attached() && box->hasSize()) {
      const quillon::Rect shown = shownRect(*box);
      rows.push_back({{"key", keyName(*key)},
                      {"x", shown.left},
                      {"y", shown.top},
                      {"w", shown.width()},
                      {"h", shown.height()}});
      // A scroll view says how far it is scrolled and how far it could be.
      if (const quillon::RenderSingleChildViewport* viewport = viewportOf(*box)) {
        rows.back()["scroll"] = viewport->offset().pixels();
        rows.back()["scrollMax"] = viewport->offset().maxScrollExtent();
      }
    }
  }
  element.visitChildren([&rows](quillon::Element& child) { collectKeyed(child, rows); });
}

}  // namespace

std::string keyedViewsOf(const quillon::Element& root) {
  base::Json rows = base::Json::array();
  collectKeyed(root, rows);
  return rows.dump();
}

quillon::Element* windowRootElement() {
  // The window's view id is its native window's; the capture boundary holds what it shows, and
  // pages opened over the whole window (the sign-in page) sit beside it under the same root.
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return nullptr;
  quillon::Element* root = binding->buildOwner().elementForGlobalKey(render::appCaptureBoundaryKey());
  if (!root) return nullptr;
  while (root->parent()) root = root->parent();
  return root;
}

std::string keyedViewsReport() {
  const quillon::Element* root = windowRootElement();
  return root ? keyedViewsOf(*root) : "[]";
}

}  // namespace tovik::editor
