#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/foundation/geometry.h"
#include "quillon/foundation/matrix4.h"
#include "quillon/rendering/render_object_kind.h"

namespace quillon {
class RenderObject;
}

namespace tovik::render {

class RenderInspectorTag;

// Clip boxes and scroll viewports: the objects whose box clips what is below them on screen.
bool screenKindClips(quillon::RenderObjectKind kind);

// What a visit of a tag's subtree does after meeting an object.
enum class ScreenVisitStep { enter, skip, stop };

// Visits the tag's child and its descendants depth first, leaving out nested tags and
// everything below them; the visitor says whether to go into an object's children.
void screenVisitTagSubtree(const RenderInspectorTag& tag, quillon::RenderObjectKindReader& kinds,
                           const std::function<ScreenVisitStep(const quillon::RenderObject&)>& visitor);

// The sorted container letters of the tag's own subtree.
std::string screenKindsOf(const RenderInspectorTag& tag, quillon::RenderObjectKindReader& kinds);

// `rect` through `transform` (bounding box of the corners); none when the result is not finite.
std::optional<quillon::Rect> screenMappedRect(const quillon::Matrix4& transform, const quillon::Rect& rect);

// The box of `object` in the coordinates of `ancestor`; none when it is not an attached, laid
// out box, `ancestor` is not above it, or the mapping fails.
std::optional<quillon::Rect> screenBoxIn(const quillon::RenderObject& object, const quillon::RenderObject& ancestor);

}  // namespace tovik::render
