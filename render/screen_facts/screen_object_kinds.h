#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/foundation/geometry.h"
#include "quillon/foundation/matrix4.h"
#include "quillon/rendering/render_object_kind.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/screen_object_stack.h"

namespace quillon {
class RenderObject;
}

namespace tovik::render {

// Clip boxes and scroll viewports: the objects whose box clips what is below them on screen.
bool screenKindClips(quillon::RenderObjectKind kind);

// What a visit of a tag's subtree does after meeting an object.
enum class ScreenVisitStep { enter, skip, stop };

// Visits the tag's child and its descendants depth first, leaving out nested tags and
// everything below them; the visitor, given each object and its kind, says whether to go into
// the object's children. A template, so that the several visits per tag call it directly.
template <typename Visitor>
void screenVisitTagSubtree(const RenderInspectorTag& tag, quillon::RenderObjectKindReader& kinds, Visitor&& visitor) {
  ScreenObjectStack pending;
  if (tag.child()) pending.push(tag.child());
  while (!pending.empty()) {
    const quillon::RenderObject* object = pending.pop();
    const quillon::RenderObjectKind kind = kinds.kindOf(*object);
    if (kind == quillon::RenderObjectKind::inspectorTag) continue;
    const ScreenVisitStep step = visitor(*object, kind);
    if (step == ScreenVisitStep::stop) return;
    if (step == ScreenVisitStep::skip) continue;
    // Reversed in place, so that the first child is taken next.
    const std::size_t first = pending.size();
    object->visitChildren([&pending](quillon::RenderObject& child) { pending.push(&child); });
    pending.reverseFrom(first);
  }
}

// The sorted container letters of the tag's own subtree.
std::string screenKindsOf(const RenderInspectorTag& tag, quillon::RenderObjectKindReader& kinds);

// `rect` through `transform` (bounding box of the corners); none when the result is not finite.
std::optional<quillon::Rect> screenMappedRect(const quillon::Matrix4& transform, const quillon::Rect& rect);

// The box of `object` in the coordinates of `ancestor`; none when it is not an attached, laid
// out box, `ancestor` is not above it, or the mapping fails.
std::optional<quillon::Rect> screenBoxIn(const quillon::RenderObject& object, const quillon::RenderObject& ancestor);

}  // namespace tovik::render
