#include "preview_engine/client/guest_element_queries.h"

#include <algorithm>

#include "quillon/rendering/render_box.h"
#include "render/screen_facts/render_element_tag.h"

namespace tovik::preview_engine {

const std::shared_ptr<GuestInspector>& GuestInspector::instance() {
  static const std::shared_ptr<GuestInspector> inspector = std::make_shared<GuestInspector>();
  return inspector;
}

void GuestInspector::registerTag(render::RenderInspectorTag& tag) {
  const auto element = tag.element();
  if (!element) return;
  const auto [entry, added] = elementOfTag_.try_emplace(&tag, element.get());
  if (!added) {
    if (entry->second == element.get()) return;
    // Registered again for another element: it stands for that one only.
    unregisterTag(tag);
    elementOfTag_.emplace(&tag, element.get());
  }
  tags_[element.get()].push_back(&tag);
}

void GuestInspector::unregisterTag(render::RenderInspectorTag& tag) {
  const auto entry = elementOfTag_.find(&tag);
  if (entry == elementOfTag_.end()) return;
  const auto it = tags_.find(entry->second);
  elementOfTag_.erase(entry);
  if (it == tags_.end()) return;
  std::erase(it->second, &tag);
  if (it->second.empty()) tags_.erase(it);
}

bool GuestInspector::shouldHighlight(const language::TovikElement& element) {
  return selected_.lock().get() == &element || hovered_.lock().get() == &element;
}

std::uint32_t GuestInspector::highlightColorFor(const language::TovikElement& element) {
  return selected_.lock().get() == &element ? kSelectedColor : kHoveredColor;
}

render::RenderInspectorTag* GuestInspector::firstTag(const language::TovikElement& element) const {
  const auto found = tags_.find(&element);
  if (found == tags_.end() || found->second.empty()) return nullptr;
  render::RenderInspectorTag* tag = found->second.front();
  return tag->attached() && tag->hasSize() ? tag : nullptr;
}

std::optional<quillon::Rect> GuestInspector::boundsOf(const language::TovikElement& element,
                                                      const quillon::RenderObject& root) const {
  const render::RenderInspectorTag* tag = firstTag(element);
  if (!tag) return std::nullopt;
  const quillon::Offset origin = tag->localToGlobal({0, 0}, &root);
  return quillon::Rect::fromLTRB(origin.dx, origin.dy, origin.dx + tag->size().width,
                                 origin.dy + tag->size().height);
}

void GuestInspector::hover(std::shared_ptr<language::TovikElement> element) {
  const auto old = hovered_.lock();
  if (old == element) return;
  hovered_ = element;
  repaint(old.get());
  repaint(element.get());
}

void GuestInspector::select(std::shared_ptr<language::TovikElement> element) {
  const auto old = selected_.lock();
  if (old == element) return;
  selected_ = element;
  repaint(old.get());
  repaint(element.get());
}

void GuestInspector::repaint(const language::TovikElement* element) {
  if (!element) return;
  const auto found = tags_.find(element);
  if (found == tags_.end()) return;
  for (render::RenderInspectorTag* tag : found->second)
    if (tag->attached()) tag->markNeedsPaint();
}

}  // namespace tovik::preview_engine
