/*
 * Works out what colour lies behind a node's text, how strongly the text contrasts with it, and
 * the node's border and corner shape. paintOf drives the work: it picks the area to judge, gathers
 * fills inside the tag, then climbs the ancestors until an opaque fill ends the search or
 * something unreadable does. Calling textOf before paintOf for the same node saves a second
 * paragraph search. Ancestors and transforms are remembered by object address and never checked
 * again, so the render tree must stay unchanged while a reader is in use.
 */
#include "render/screen_facts/screen_paint_facts.h"

#include <algorithm>

#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/render_paragraph.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/screen_decoration.h"
#include "render/screen_facts/screen_object_kinds.h"
#include "render/screen_facts/screen_text_facts.h"

namespace tovik::render {

namespace screen_paint {

using quillon::Rect;
using quillon::RenderObject;
using quillon::RenderObjectKind;

// Mapped edges carry rounding error, so a box whose left edge lands at 10.005 still covers an area
// that starts at 10.
constexpr double kCoverSlack = 0.01;

// A gradient has no single colour, so it gives none. A decoration with an image still gives its
// colour here, which is why callers test obscures or stopsBackgroundSearch first. The colour may
// be fully transparent; callers check the alpha.
std::optional<quillon::Color> fillOf(const RenderObject& object, RenderObjectKind kind) {
  switch (kind) {
    case RenderObjectKind::decoratedBox: {
      std::optional<ScreenDecoration> decoration = screenDecorationOf(object);
      if (!decoration || decoration->hasGradient) return std::nullopt;
      return decoration->color;
    }
    case RenderObjectKind::physicalModel:
    case RenderObjectKind::physicalShape:
      // The kind alone does not prove the C++ type, so a failed cast counts as no fill.
      if (auto* surface = dynamic_cast<const quillon::RenderSurfaceColor*>(&object)) return surface->surfaceColor();
      return std::nullopt;
    case RenderObjectKind::coloredBox:
      if (auto* box = dynamic_cast<const quillon::RenderColoredBox*>(&object)) return box->color();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// True for what paints pixels that cannot be told from a colour value. A decorated box whose
// decoration cannot be read does not count.
bool obscures(const RenderObject& object, RenderObjectKind kind) {
  switch (kind) {
    case RenderObjectKind::image:
    case RenderObjectKind::backdropFilter:
    case RenderObjectKind::shaderMask:
      return true;
    case RenderObjectKind::decoratedBox: {
      std::optional<ScreenDecoration> decoration = screenDecorationOf(object);
      return decoration && (decoration->hasGradient || decoration->hasImage);
    }
    default:
      return false;
  }
}

// Used for ancestors, where no coverage is tested: an image above the tag ends the search whatever
// its size. Inside the tag the narrower obscures applies, together with a coverage test.
bool stopsBackgroundSearch(const RenderObject& object, RenderObjectKind kind) {
  return kind == RenderObjectKind::image || kind == RenderObjectKind::componentBox || obscures(object, kind);
}

bool tagHasSize(const RenderInspectorTag& tag) { return tag.attached() && tag.hasSize(); }

bool coversFromInside(const RenderObject& box, const RenderInspectorTag& tag, const Rect& area) {
  if (!tagHasSize(tag)) return false;
  // The box is mapped into the tag's coordinates, the same ones `area` is given in; a box that
  // cannot be mapped covers nothing.
  std::optional<Rect> inTag = screenBoxIn(box, tag);
  return inTag && inTag->left <= area.left + kCoverSlack && inTag->top <= area.top + kCoverSlack &&
         inTag->right >= area.right - kCoverSlack && inTag->bottom >= area.bottom - kCoverSlack;
}

bool coversBox(const quillon::RenderBox& box, const Rect& inBox) {
  const Rect own = Rect::fromOffsetSize({}, box.size());
  // The far corner is pulled in by the slack: for a box of 100 by 40 and an equal rectangle, the
  // points tested are (0, 0) and (99.99, 39.99).
  return own.contains(inBox.topLeft()) && own.contains({inBox.right - kCoverSlack, inBox.bottom - kCoverSlack});
}

// Topmost first in, bottom (opaque) last: the bottom colour with every earlier one laid over it.
ScreenColor composite(const std::vector<ScreenColor>& stack) {
  // The stack must not be empty. For {A, B, C} with C opaque, the result starts as C, then B is
  // laid over it, then A.
  ScreenColor result = stack.back();
  for (auto it = stack.rbegin() + 1; it != stack.rend(); ++it) result = it->over(result);
  return result;
}

// Whether the tag's own subtree hides what lies behind `area`; if not, `fills` (empty on entry)
// holds its fills over `area`, outermost first.
bool ownFillsObscure(const RenderInspectorTag& tag, const Rect& area, quillon::RenderObjectKindReader& kinds,
                     std::vector<ScreenColor>& fills) {
  bool obscured = false;
  screenVisitTagSubtree(tag, kinds, [&](const RenderObject& object, RenderObjectKind kind) {
    // Asked before the fill, since a covering decoration with an image would otherwise pass as its
    // plain colour.
    if (obscures(object, kind) && coversFromInside(object, tag, area)) {
      obscured = true;
      return ScreenVisitStep::stop;
    }
    std::optional<quillon::Color> fill = fillOf(object, kind);
    if (fill && fill->alpha() > 0 && coversFromInside(object, tag, area)) {
      fills.push_back(ScreenColor::of(*fill));
      // An opaque fill hides the fills gathered before it, so the visit can end. Translucent ones
      // are kept and the visit goes deeper.
      if (fills.back().isOpaque()) return ScreenVisitStep::stop;
    }
    return ScreenVisitStep::enter;
  });
  return obscured;
}

std::optional<double> uniformBorderWidth(const ScreenDecoration& decoration) {
  if (!decoration.border || decoration.directionalBorder) return std::nullopt;
  const quillon::Border& border = *decoration.border;
  const double width = border.top.width;
  // Written as !(width > 0) so that NaN is refused along with zero and negative widths. Sides of
  // 1, 1, 1 and 2 give none, as no single number describes them.
  if (!(width > 0) || border.right.width != width || border.bottom.width != width || border.left.width != width)
    return std::nullopt;
  return width;
}

std::optional<double> uniformCornerRadius(const ScreenDecoration& decoration) {
  if (!decoration.borderRadius) return std::nullopt;
  const quillon::BorderRadius& radius = *decoration.borderRadius;
  const double x = radius.topLeft.x;
  if (!(x > 0) || radius.topLeft.y != x || radius.topRight.x != x || radius.bottomLeft.x != x ||
      radius.bottomRight.x != x)
    return std::nullopt;
  return x;
}

struct Shape {
  std::optional<double> borderWidth;
  std::optional<double> borderRadius;
};

// The first decorated box with a readable decoration decides both values, even when neither is
// uniform; decorations deeper down are not consulted.
Shape shapeOf(const RenderInspectorTag& tag, quillon::RenderObjectKindReader& kinds) {
  Shape shape;
  screenVisitTagSubtree(tag, kinds, [&shape](const RenderObject& object, RenderObjectKind kind) {
    if (kind != RenderObjectKind::decoratedBox) return ScreenVisitStep::enter;
    std::optional<ScreenDecoration> decoration = screenDecorationOf(object);
    if (!decoration) return ScreenVisitStep::enter;
    shape.borderWidth = uniformBorderWidth(*decoration);
    shape.borderRadius = uniformCornerRadius(*decoration);
    return ScreenVisitStep::stop;
  });
  return shape;
}

std::optional<Rect> paragraphRectIn(const RenderInspectorTag& tag, const quillon::RenderParagraph* paragraph) {
  return paragraph ? screenBoxIn(*paragraph, tag) : std::nullopt;
}

}  // namespace screen_paint

// The icon families are read once here, so a font registered later is not recognised by this
// reader.
ScreenPaintReader::ScreenPaintReader(const quillon::RenderObject& root)
    : root_(root), iconFamilies_(screenIconFamilies()) {}

std::optional<ScreenText> ScreenPaintReader::textOf(const ScreenNode& node) {
  if (!node.tag) return std::nullopt;
  const std::vector<const quillon::RenderParagraph*> paragraphs = resolvedParagraphsOf(*node.tag, kinds_);
  // A tag without paragraphs is remembered too, with null, so that firstParagraphOf does not
  // search it again.
  lastParagraph_ = {node.tag, paragraphs.empty() ? nullptr : paragraphs.front()};
  return screenTextOf(paragraphs, iconFamilies_);
}

const quillon::RenderParagraph* ScreenPaintReader::firstParagraphOf(const RenderInspectorTag& tag) {
  if (lastParagraph_.tag == &tag) return lastParagraph_.paragraph;
  return resolvedParagraphOf(tag, kinds_);
}

bool ScreenPaintReader::isRelevant(const quillon::RenderObject& object) {
  const quillon::RenderObjectKind kind = kinds_.kindOf(object);
  // The root always counts, which ends each climb there and keeps backgroundOf from looking past
  // it.
  if (&object == &root_ || screen_paint::stopsBackgroundSearch(object, kind)) return true;
  std::optional<quillon::Color> fill = screen_paint::fillOf(object, kind);
  return fill && fill->alpha() > 0;
}

const quillon::RenderObject* ScreenPaintReader::relevantAbove(const quillon::RenderObject& object) {
  std::vector<const quillon::RenderObject*>& passed = climbScratch_;
  passed.clear();
  const quillon::RenderObject* found = nullptr;
  // Starts at the parent, so the answer is never `object` itself; backgroundOf can pass each
  // result back in to get the next one up.
  for (const quillon::RenderObject* above = object.parent(); above; above = above->parent()) {
    // Only objects that do not matter are remembered, so a remembered one is passed through.
    if (auto known = relevantAbove_.find(above); known != relevantAbove_.end()) {
      // This may be null, which means that nothing above matters.
      found = known->second;
      break;
    }
    if (isRelevant(*above)) {
      found = above;
      break;
    }
    passed.push_back(above);
  }
  // Every object passed on the way shares the answer: the next climb through them is one step.
  for (const quillon::RenderObject* between : passed) relevantAbove_.emplace(between, found);
  deepestClimb_ = std::max(deepestClimb_, passed.size());
  return found;
}

std::optional<ScreenColor> ScreenPaintReader::backgroundOf(const RenderInspectorTag& tag, const quillon::Rect& area) {
  std::vector<ScreenColor>& stack = fillScratch_;
  stack.clear();
  // Fills inside the tag are judged against `area`, while ancestors are judged by covers against
  // the tag's whole box.
  if (screen_paint::ownFillsObscure(tag, area, kinds_, stack)) return std::nullopt;
  // The innermost fill is on top: when opaque, it is all that shows.
  if (!stack.empty() && stack.back().isOpaque()) return stack.back();
  // Turns outermost first into topmost first, so that ancestors, which lie further behind, can be
  // appended. Own fills {outer, inner} become {inner, outer}, then {inner, outer, ancestor}.
  std::reverse(stack.begin(), stack.end());
  for (const quillon::RenderObject* above = relevantAbove(tag); above; above = relevantAbove(*above)) {
    const quillon::RenderObjectKind kind = kinds_.kindOf(*above);
    // Even with translucent fills already gathered, the colour below them is unknown, so no
    // partial answer is given.
    if (screen_paint::stopsBackgroundSearch(*above, kind)) return std::nullopt;
    std::optional<quillon::Color> fill = screen_paint::fillOf(*above, kind);
    if (fill && fill->alpha() > 0 && covers(*above, tag)) {
      stack.push_back(ScreenColor::of(*fill));
      if (stack.back().isOpaque()) return screen_paint::composite(stack);
    }
    // The root's own fill has been tried by now. If no opaque layer was found, the background
    // stays unknown rather than being laid over an assumed colour.
    if (above == &root_) return std::nullopt;
  }
  return std::nullopt;
}

quillon::Matrix4 ScreenPaintReader::toRoot(const quillon::RenderObject& object) {
  // Only ancestors are remembered in the map: the node itself is kept aside, as in a deep chain it
  // is the parent of the next node asked for.
  const quillon::RenderObject* parent = object.parent();
  // The root, and an object with no parent, get the identity.
  if (&object == &root_ || !parent) return quillon::Matrix4();
  // The remembered matrix is copied before lastToRoot_ is overwritten below.
  quillon::Matrix4 current = parent == lastToRoot_.object ? lastToRoot_.matrix : ancestorToRoot(*parent);
  parent->applyPaintTransform(object, current);
  lastToRoot_ = {&object, current};
  return current;
}

// The reference points into lastFromRoot_, so a call for another object changes what it refers to.
// covers finishes with it before making one.
const std::optional<quillon::Matrix4>& ScreenPaintReader::fromRoot(const quillon::RenderObject& object) {
  // Consecutive nodes mostly share the ancestor that fills their background.
  if (lastFromRoot_.object != &object) lastFromRoot_ = {&object, toRoot(object).inverted()};
  return lastFromRoot_.matrix;
}

const quillon::Matrix4& ScreenPaintReader::ancestorToRoot(const quillon::RenderObject& object) {
  // Static because it is returned by reference for the root, which has no entry in the map.
  static const quillon::Matrix4 kScreenRootIdentity;
  std::vector<const quillon::RenderObject*>& chain = chainScratch_;
  chain.clear();
  const quillon::Matrix4* known = &kScreenRootIdentity;
  for (const quillon::RenderObject* at = &object; at && at != &root_; at = at->parent()) {
    if (auto found = toRoot_.find(at); found != toRoot_.end()) {
      known = &found->second;
      break;
    }
    chain.push_back(at);
  }
  deepestClimb_ = std::max(deepestClimb_, chain.size());
  // Copied, as the loop below changes it at each step.
  quillon::Matrix4 current = *known;
  // Goes from the outermost object inwards, since each matrix is built on its parent's. For root >
  // P > Q the chain is {Q, P}: P is computed and stored first, then Q from P's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (const quillon::RenderObject* parent = (*it)->parent()) parent->applyPaintTransform(**it, current);
    toRoot_[*it] = current;
  }
  if (&object == &root_) return kScreenRootIdentity;
  return toRoot_.at(&object);
}

bool ScreenPaintReader::covers(const quillon::RenderObject& above, const RenderInspectorTag& tag) {
  auto* box = dynamic_cast<const quillon::RenderBox*>(&above);
  // Sizes are read only from attached objects that have one; anything else counts as not covering,
  // so its fill is left out.
  if (!box || !box->attached() || !box->hasSize() || !tag.attached() || !tag.hasSize()) return false;
  const std::optional<quillon::Matrix4>& aboveFromRoot = fromRoot(above);
  if (!aboveFromRoot) return false;
  const std::optional<quillon::Rect> inAbove =
      screenMappedRect(*aboveFromRoot * toRoot(tag), quillon::Rect::fromOffsetSize({}, tag.size()));
  return inAbove && screen_paint::coversBox(*box, *inAbove);
}

void ScreenPaintReader::forgetWhenLarge() {
  // What is remembered serves the nodes near each other (one row and the ancestors of all), and
  // is worked out again the same way when forgotten: a long list's rows would otherwise keep an
  // entry per object of every row for the whole request. A deep tree is climbed again once after
  // each forgetting, so the bound grows with the deepest climb and never has one climb per node.
  constexpr std::size_t kRemembered = std::size_t(1) << 15;
  // A deepest climb of 1,000 leaves the bound at 32,768, while one of 10,000 raises it to 40,000.
  if (toRoot_.size() + relevantAbove_.size() <= std::max(kRemembered, 4 * deepestClimb_)) return;
  toRoot_ = {};
  relevantAbove_ = {};
}

ScreenPaint ScreenPaintReader::paintOf(const ScreenNode& node, const std::optional<ScreenText>& text) {
  // Done before any lookup, while no reference into the maps is held.
  forgetWhenLarge();
  const RenderInspectorTag* tag = node.tag;
  if (!tag || !screen_paint::tagHasSize(*tag)) return ScreenPaint::nothingKnown();
  // With a paragraph, only the area of its text has to be covered. For text at (10, 10) to (60,
  // 30) in a tag of 200 by 40, a coloured box from (5, 5) to (65, 35) counts as background.
  // Without a paragraph, the tag's whole box is used.
  const quillon::Rect area =
      screen_paint::paragraphRectIn(*tag, firstParagraphOf(*tag)).value_or(quillon::Rect::fromOffsetSize({}, tag->size()));
  ScreenPaint paint;
  paint.background = backgroundOf(*tag, area);
  paint.uncertain = !paint.background;
  // Contrast needs a known background and a known text colour; icons get none.
  if (paint.background && text && text->color && !text->icon) {
    ScreenColor foreground = ScreenColor::of(*text->color);
    // The node's opacity fades the text before it is laid over the background: at opacity 0.5 the
    // alpha is halved, which lowers the contrast.
    foreground.alpha *= node.opacity;
    paint.contrast = contrastRatio(foreground.over(*paint.background), *paint.background);
  }
  const screen_paint::Shape shape = screen_paint::shapeOf(*tag, kinds_);
  paint.borderWidth = shape.borderWidth;
  paint.borderRadius = shape.borderRadius;
  return paint;
}

ScreenPaint effectivePaintOf(const ScreenNode& node, const quillon::RenderObject& root) {
  ScreenPaintReader reader(root);
  // textOf runs first, as an argument of paintOf, so its paragraph is reused there.
  return reader.paintOf(node, reader.textOf(node));
}

}  // namespace tovik::render
