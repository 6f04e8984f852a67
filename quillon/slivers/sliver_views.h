/*
 * The views here are configuration: each holds its settings as public fields, and the render
 * object that createRenderObject returns does the work. Where a setting can change between builds,
 * updateRenderObject is overridden to carry the new view's values to an existing render object.
 * SliverVisibility and SliverSafeArea take another path, as their build composes other views
 * instead. Settings missing from a constructor have defaults and are set on the object afterwards.
 */
#pragma once

// Views of the sliver set: wrappers that pad, fade, hide or block a sliver, groups along and
// across the axis, boxes that fill the rest or stay pinned, and shrinking headers.

#include <functional>
#include <memory>
#include <vector>

#include "quillon/foundation/edge_insets.h"
#include "quillon/scrolling/viewport.h"
#include "quillon/slivers/render_sliver_group.h"
#include "quillon/slivers/render_sliver_persistent_header.h"
#include "quillon/views/render_object_view.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

class SliverPadding : public SingleChildRenderObjectView {
 public:
  // In the initializer list the outer `padding` is the field and the inner one the parameter,
  // which shadows it. The same pattern recurs in the constructors below.
  SliverPadding(EdgeInsets padding, ViewRef sliver, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(sliver), std::move(key)), padding(padding) {}
  EdgeInsets padding;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

class SliverOpacity : public SingleChildRenderObjectView {
 public:
  SliverOpacity(double opacity, ViewRef sliver, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(sliver), std::move(key)), opacity(opacity) {}
  double opacity;
  // Not a constructor parameter, so a caller who wants it sets it on the object before handing the
  // view over.
  bool alwaysIncludeSemantics = false;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

class SliverOffstage : public SingleChildRenderObjectView {
 public:
  SliverOffstage(bool offstage, ViewRef sliver, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(sliver), std::move(key)), offstage(offstage) {}
  bool offstage;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

class SliverIgnorePointer : public SingleChildRenderObjectView {
 public:
  // The sliver comes first here, while SliverOffstage and SliverOpacity take their value first. As
  // `ignoring` defaults to true, wrapping a sliver is enough to block it; passing false keeps the
  // wrapper in the tree with the blocking off.
  explicit SliverIgnorePointer(ViewRef sliver, bool ignoring = true, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(sliver), std::move(key)), ignoring(ignoring) {}
  bool ignoring;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

// Shows or hides a sliver, keeping as much of it as asked while hidden.
class SliverVisibility : public StatelessView {
 public:
  explicit SliverVisibility(ViewRef sliver, KeyRef key = nullptr) : StatelessView(std::move(key)), sliver(std::move(sliver)) {}
  ViewRef sliver;
  bool visible = true;
  // The maintain flags start false, so a sliver hidden with the defaults asks for nothing to be
  // kept.
  bool maintainState = false;
  bool maintainAnimation = false;
  bool maintainSize = false;
  bool maintainSemantics = false;
  bool maintainInteractivity = false;
  ViewRef build(BuildContext& context) const override;
};

class SliverMainAxisGroup : public MultiChildRenderObjectView {
 public:
  using MultiChildRenderObjectView::MultiChildRenderObjectView;
  // No updateRenderObject goes with this: the group adds no setting to what the inherited
  // constructors take, so there is no value of its own to carry over.
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
};

class SliverCrossAxisGroup : public MultiChildRenderObjectView {
 public:
  // Both lists are taken by value and moved, so a caller passing temporaries pays for no copy.
  SliverCrossAxisGroup(ViewList slivers, std::vector<SliverCrossAxisShare> shares, KeyRef key = nullptr)
      : MultiChildRenderObjectView(std::move(slivers), std::move(key)), shares(std::move(shares)) {}
  std::vector<SliverCrossAxisShare> shares;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

// Deriving from SliverToBoxAdapter means the child is a box, not a sliver. The render object is
// replaced by one of its own, and the update override is needed for the two flags, which the base
// knows nothing of.
class SliverFillRemaining : public SliverToBoxAdapter {
 public:
  explicit SliverFillRemaining(ViewRef child, KeyRef key = nullptr) : SliverToBoxAdapter(std::move(child), std::move(key)) {}
  bool hasScrollBody = true;
  bool fillOverscroll = false;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

// A box that scrolls in like any other and then stays at the leading edge.
class PinnedHeaderSliver : public SliverToBoxAdapter {
 public:
  explicit PinnedHeaderSliver(ViewRef child, KeyRef key = nullptr) : SliverToBoxAdapter(std::move(child), std::move(key)) {}
  // This override is the whole difference from the base class: with no fields added, the inherited
  // update still covers everything the view holds.
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
};

// A header built for its current shrink (see RenderSliverPersistentHeader).
class SliverPersistentHeader : public RenderObjectView {
 public:
  using HeaderBuilder = std::function<ViewRef(BuildContext&, const PersistentHeaderShrink&)>;
  // There is no child parameter, because the child depends on the shrink and so can't be given up
  // front. The builder makes it from a context and the current PersistentHeaderShrink.
  SliverPersistentHeader(HeaderBuilder builder, double minExtent, double maxExtent, KeyRef key = nullptr)
      : RenderObjectView(std::move(key)), builder(std::move(builder)), minExtent(minExtent), maxExtent(maxExtent) {}
  HeaderBuilder builder;
  double minExtent;
  double maxExtent;
  bool pinned = false;
  bool floating = false;
  // Overridden because the child comes from `builder` and not from a stored view, which the base's
  // ordinary element has no way to know. The other views in this header keep the element of their
  // base.
  std::unique_ptr<Element> createElement() const override;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

// Pads a sliver by the parts of the display that are covered (the media padding), side by side
// as asked, and at least by `minimum`.
class SliverSafeArea : public StatelessView {
 public:
  explicit SliverSafeArea(ViewRef sliver, KeyRef key = nullptr) : StatelessView(std::move(key)), sliver(std::move(sliver)) {}
  ViewRef sliver;
  bool left = true;
  bool top = true;
  bool right = true;
  bool bottom = true;
  EdgeInsets minimum;
  // Takes the covered parts from the context, not from a field, so the result depends on where in
  // the tree the view stands.
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
