/*
 * Sorts render objects into the container kinds the screen facts report, and maps boxes between
 * coordinate systems. Kinds come from one visit of a tag's own subtree, gathered as bits and
 * spelled out at the end. Both mapping functions give none instead of a rectangle with infinite or
 * NaN edges.
 */
#include "render/screen_facts/screen_object_kinds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "quillon/rendering/render_box.h"
#include "quillon/rendering/sliver.h"
#include "render/screen_facts/render_element_tag.h"

namespace tovik::render {

using quillon::RenderObjectKind;

namespace screen_kinds {

// One bit per letter, so that objects can be combined with `|` and a repeated kind counts once.
enum Letter : unsigned { letterC = 1, letterF = 2, letterH = 4, letterS = 8, letterV = 16 };

bool isViewport(RenderObjectKind kind) {
  return kind == RenderObjectKind::viewport || kind == RenderObjectKind::shrinkWrappingViewport ||
         kind == RenderObjectKind::listWheelViewport || kind == RenderObjectKind::singleChildViewport;
}

bool isHorizontalListViewport(const quillon::RenderObject& object, RenderObjectKind kind) {
  // Of the viewport kinds only this one is asked for its axis; the others give 'V' whichever way
  // they scroll.
  if (kind != RenderObjectKind::viewport) return false;
  auto* viewport = dynamic_cast<const quillon::RenderViewport*>(&object);
  return viewport && quillon::axisDirectionToAxis(viewport->axisDirection()) == quillon::Axis::horizontal;
}

unsigned lettersOf(const quillon::RenderObject& object, RenderObjectKind kind) {
  switch (kind) {
    case RenderObjectKind::flex:
      return letterF;
    case RenderObjectKind::stack:
    case RenderObjectKind::indexedStack:
      return letterS;
    case RenderObjectKind::clipRect:
    case RenderObjectKind::clipRRect:
    case RenderObjectKind::clipPath:
      return letterC;
    default:
      break;
  }
  if (!isViewport(kind)) return 0;
  // A horizontal list carries both letters, so 'H' does not appear without 'V'.
  return isHorizontalListViewport(object, kind) ? letterV | letterH : letterV;
}

bool isFiniteRect(const quillon::Rect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

}  // namespace screen_kinds

// The same kinds that give 'C' or 'V' in `lettersOf`. The collector clips by this answer, so a
// kind added here also narrows the clip of everything below it.
bool screenKindClips(RenderObjectKind kind) {
  return kind == RenderObjectKind::clipRect || kind == RenderObjectKind::clipRRect ||
         kind == RenderObjectKind::clipPath || screen_kinds::isViewport(kind);
}

std::string screenKindsOf(const RenderInspectorTag& tag, quillon::RenderObjectKindReader& kinds) {
  unsigned letters = 0;
  screenVisitTagSubtree(tag, kinds, [&letters](const quillon::RenderObject& object, RenderObjectKind kind) {
    letters |= screen_kinds::lettersOf(object, kind);
    return ScreenVisitStep::enter;
  });
  std::string sorted;
  // Appended in alphabetical order, which is what keeps the result sorted.
  if (letters & screen_kinds::letterC) sorted += 'C';
  if (letters & screen_kinds::letterF) sorted += 'F';
  if (letters & screen_kinds::letterH) sorted += 'H';
  if (letters & screen_kinds::letterS) sorted += 'S';
  if (letters & screen_kinds::letterV) sorted += 'V';
  return sorted;
}

std::optional<quillon::Rect> screenMappedRect(const quillon::Matrix4& transform, const quillon::Rect& rect) {
  const quillon::Rect mapped = transform.transformRect(rect);
  if (!screen_kinds::isFiniteRect(mapped)) return std::nullopt;
  return mapped;
}

// The box is taken from its own origin, with its size, and then mapped upwards.
std::optional<quillon::Rect> screenBoxIn(const quillon::RenderObject& object, const quillon::RenderObject& ancestor) {
  auto* box = dynamic_cast<const quillon::RenderBox*>(&object);
  if (!box || !box->attached() || !box->hasSize()) return std::nullopt;
  const quillon::Rect own = quillon::Rect::fromOffsetSize({}, box->size());
  if (object.parent() == &ancestor) {
    // The common case of a tag's own child: one step, without building the chain.
    quillon::Matrix4 step;
    ancestor.applyPaintTransform(object, step);
    return screenMappedRect(step, own);
  }
  const quillon::RenderObject* above = &object;
  while (above && above != &ancestor) above = above->parent();
  // Makes sure `ancestor` is on the parent chain before a transform up to it is requested.
  if (!above) return std::nullopt;
  return screenMappedRect(object.getTransformTo(&ancestor), own);
}

}  // namespace tovik::render
