/*
 * Connects view descriptions to the sliver render objects that do the layout. Views with a render
 * object create it from their fields and, where they have settings to pass on, later copy newer
 * values into the same object. The visibility and safe area views have none of their own: they
 * choose or wrap another sliver view. The persistent header also brings its own element, since its
 * child depends on a value known during layout.
 */
#include "quillon/slivers/sliver_views.h"

#include <algorithm>

#include "quillon/slivers/render_proxy_sliver.h"
#include "quillon/slivers/render_sliver_fill_remaining.h"
#include "quillon/slivers/render_sliver_padding.h"
#include "quillon/views/constraints_builder_element.h"
#include "quillon/views/media_query.h"

namespace quillon {

std::unique_ptr<RenderObject> SliverPadding::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverPadding>(padding);
}

void SliverPadding::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
  // The cast is unchecked, here and in the other update methods, so the object must be of the kind
  // this view's create method makes.
  static_cast<RenderSliverPadding&>(renderObject).setPadding(padding);
}

std::unique_ptr<RenderObject> SliverOpacity::createRenderObject(BuildContext&) const {
  auto render = std::make_unique<RenderSliverOpacity>(opacity);
  // Not a constructor argument, so it has to be copied both here and on update.
  render->alwaysIncludeSemantics = alwaysIncludeSemantics;
  return render;
}

void SliverOpacity::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
  auto& render = static_cast<RenderSliverOpacity&>(renderObject);
  render.setOpacity(opacity);
  render.alwaysIncludeSemantics = alwaysIncludeSemantics;
}

std::unique_ptr<RenderObject> SliverOffstage::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverOffstage>(offstage);
}

void SliverOffstage::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
  static_cast<RenderSliverOffstage&>(renderObject).setOffstage(offstage);
}

std::unique_ptr<RenderObject> SliverIgnorePointer::createRenderObject(BuildContext&) const {
  auto render = std::make_unique<RenderSliverIgnorePointer>();
  render->ignoring = ignoring;
  return render;
}

void SliverIgnorePointer::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
  static_cast<RenderSliverIgnorePointer&>(renderObject).ignoring = ignoring;
}

// Tests run from keeping the most to keeping the least and the first match decides, so keeping the
// size wins over the state flag. Interactivity is looked at only when the size is kept.
ViewRef SliverVisibility::build(BuildContext&) const {
  if (visible) return sliver;
  if (maintainSize) {
    ViewRef hidden = makeView<SliverOpacity>(0.0, sliver);
    return maintainInteractivity ? hidden : makeView<SliverIgnorePointer>(hidden);
  }
  // The sliver stays in the tree, which preserves its state.
  if (maintainState) return makeView<SliverOffstage>(true, sliver);
  // An empty box takes the sliver's place, so the sliver leaves the tree and its state goes with
  // it.
  return makeView<SliverToBoxAdapter>(nullptr);
}

std::unique_ptr<RenderObject> SliverMainAxisGroup::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverMainAxisGroup>();
}

std::unique_ptr<RenderObject> SliverCrossAxisGroup::createRenderObject(BuildContext&) const {
  auto render = std::make_unique<RenderSliverCrossAxisGroup>();
  render->setShares(shares);
  return render;
}

void SliverCrossAxisGroup::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
  static_cast<RenderSliverCrossAxisGroup&>(renderObject).setShares(shares);
}

std::unique_ptr<RenderObject> SliverFillRemaining::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverFillRemaining>(hasScrollBody, fillOverscroll);
}

void SliverFillRemaining::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
  auto& render = static_cast<RenderSliverFillRemaining&>(renderObject);
  render.setHasScrollBody(hasScrollBody);
  render.setFillOverscroll(fillOverscroll);
}

std::unique_ptr<RenderObject> PinnedHeaderSliver::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverPinnedBox>();
}

using SliverPersistentHeaderElement = ConstraintsBuilderElement<PersistentHeaderShrink, RenderSliverPersistentHeader,
                                                                RenderBox, SliverPersistentHeader>;

// The element is typed on the shrink value, so the child is built from what the render object
// computes in its layout rather than in the ordinary build.
std::unique_ptr<Element> SliverPersistentHeader::createElement() const {
  return std::make_unique<SliverPersistentHeaderElement>(self());
}

std::unique_ptr<RenderObject> SliverPersistentHeader::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverPersistentHeader>(
      minExtent, maxExtent, pinned ? PersistentHeaderMode::pinned : PersistentHeaderMode::scrolling, floating);
}

void SliverPersistentHeader::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
  auto& render = static_cast<RenderSliverPersistentHeader&>(renderObject);
  // Both setters return early on equal values, so an update that changes neither extents nor mode
  // requests no layout here.
  render.setExtents(minExtent, maxExtent);
  render.setMode(pinned ? PersistentHeaderMode::pinned : PersistentHeaderMode::scrolling, floating);
}

ViewRef SliverSafeArea::build(BuildContext& context) const {
  const EdgeInsets media = MediaQuery::of(context).padding;
  // Each side takes the larger of the inset and its minimum: an inset of 44 with a minimum of 20
  // gives 44, or 20 when that side is switched off.
  const EdgeInsets padding{std::max(left ? media.left : 0.0, minimum.left), std::max(top ? media.top : 0.0, minimum.top),
                           std::max(right ? media.right : 0.0, minimum.right),
                           std::max(bottom ? media.bottom : 0.0, minimum.bottom)};
  return makeView<SliverPadding>(padding, sliver);
}

}  // namespace quillon
