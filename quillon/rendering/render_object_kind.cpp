#include "quillon/rendering/render_object_kind.h"

#include "quillon/images/render_svg_picture.h"
#include "quillon/layout/decoration_box.h"
#include "quillon/rendering/render_clip.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/render_flex.h"
#include "quillon/rendering/render_image.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/rendering/sliver.h"
#include "quillon/scrolling/single_child_scroll_view.h"

namespace quillon {

namespace render_object_kind {

template <class T>
bool isA(const RenderObject& object) {
  return dynamic_cast<const T*>(&object) != nullptr;
}

// Subclasses count as their toolkit base: the more derived classes are asked first.
RenderObjectKind toolkitKindOf(const RenderObject& object) {
  if (isA<RenderFlex>(object)) return RenderObjectKind::flex;
  if (isA<RenderIndexedStack>(object)) return RenderObjectKind::indexedStack;
  if (isA<RenderStack>(object)) return RenderObjectKind::stack;
  if (isA<RenderSingleChildViewport>(object)) return RenderObjectKind::singleChildViewport;
  if (isA<RenderClipRect>(object)) return RenderObjectKind::clipRect;
  if (isA<RenderClipRRect>(object)) return RenderObjectKind::clipRRect;
  if (isA<RenderClipPath>(object)) return RenderObjectKind::clipPath;
  if (isA<RenderClipOval>(object)) return RenderObjectKind::clipOval;
  if (isA<RenderOpacity>(object)) return RenderObjectKind::opacity;
  if (isA<RenderOffstage>(object)) return RenderObjectKind::offstage;
  if (isA<RenderDecoratedBox>(object) || isA<RenderDecorationBox>(object))
    return RenderObjectKind::decoratedBox;
  if (isA<RenderColoredBox>(object)) return RenderObjectKind::coloredBox;
  if (isA<RenderImage>(object) || isA<RenderSvgPicture>(object)) return RenderObjectKind::image;
  if (isA<RenderParagraph>(object)) return RenderObjectKind::paragraph;
  return RenderObjectKind::other;
}

}  // namespace render_object_kind

RenderObjectKindReader::Entry RenderObjectKindReader::classify(const RenderObject& object) {
  if (auto* source = dynamic_cast<const RenderObjectKindSource*>(&object))
    return {ClassKind::fixed, source->renderObjectKind()};
  if (render_object_kind::isA<RenderViewport>(object))
    return {ClassKind::viewport, RenderObjectKind::viewport};
  return {ClassKind::fixed, render_object_kind::toolkitKindOf(object)};
}

const RenderObjectKindReader::Entry& RenderObjectKindReader::entryOf(const RenderObject& object) {
  const std::type_info* type = &typeid(object);
  for (const Recent& recent : recent_) {
    if (recent.type == type) return recent.entry;
  }
  auto found = byClass_.find(type);
  if (found == byClass_.end()) found = byClass_.emplace(type, classify(object)).first;
  Recent& slot = recent_[nextRecent_];
  nextRecent_ = (nextRecent_ + 1) % recent_.size();
  slot = {type, found->second};
  return slot.entry;
}

RenderObjectKind RenderObjectKindReader::kindOf(const RenderObject& object) {
  const Entry& entry = entryOf(object);
  switch (entry.classKind) {
    case ClassKind::fixed:
      return entry.kind;
    case ClassKind::viewport:
      return static_cast<const RenderViewport&>(object).shrinkWrap()
                 ? RenderObjectKind::shrinkWrappingViewport
                 : RenderObjectKind::viewport;
  }
  return RenderObjectKind::other;
}

}  // namespace quillon
