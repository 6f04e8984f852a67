/*
 * Flattens a chain of components into a list and runs layout and paint over that list. A change
 * reported by a wrapper, or a new root, sets `needsComponentsUpdate_`, and the next layout or
 * paint rebuilds the list before using it. Layout stores the insets reached at each position, and
 * paint later reads them by the same index. An exception in either pass is latched, and a
 * placeholder stands in until a listener or `setComponent` clears the error.
 */
#include "render/renders/tovik_single_child_render_box.h"

#include <algorithm>

#include "render/pipeline/canvas/tovik_parameters_component_wrapper.h"

namespace tovik::render {

// Both listeners capture `this`, so `disposeChain` must detach them before the box dies. They
// clear a latched error first, so a changed component gets another try.
TovikSingleChildRenderBox::TovikSingleChildRenderBox(TovikComponentPtr component)
    : component_(std::move(component)),
      markNeedsLayout_(language::makeTovikListener([this] {
        clearRenderError();
        needsComponentsUpdate_ = true;
        markNeedsLayout();
      })),
      markNeedsPaint_(language::makeTovikListener([this] {
        clearRenderError();
        needsComponentsUpdate_ = true;
        markNeedsPaint();
      })) {}

TovikSingleChildRenderBox::~TovikSingleChildRenderBox() { disposeChain(); }

void TovikSingleChildRenderBox::setComponent(TovikComponentPtr component) {
  if (component == component_) return;
  clearRenderError();
  // Must run while `component_` is still the old root, since it walks from there to detach the
  // listeners. It also empties `components_`, so no state carries over from the old root's chain.
  disposeChain();
  component_ = std::move(component);
  needsComponentsUpdate_ = true;
  markNeedsLayout();
}

std::string TovikSingleChildRenderBox::rootTypeName() const {
  return component_ ? component_->typeName() : "";
}

void TovikSingleChildRenderBox::updateComponentsList() {
  needsComponentsUpdate_ = false;
  std::vector<TovikComponentPtr> old = std::move(components_);
  components_.clear();
  TovikComponent* node = component_.get();
  // Owns the node that the raw pointer refers to, so both are moved on together.
  TovikComponentPtr holder = component_;
  while (node) {
    const std::size_t position = components_.size();
    if (auto* wrapper = dynamic_cast<TovikParametersComponentWrapper*>(node)) {
      TovikComponentPtr built = wrapper->build();
      // Detaching first keeps a rebuild from adding a listener twice, and lets a wrapper switch
      // between layout and paint when it builds another kind. A component that is both gets the
      // layout listener.
      wrapper->removeListener(markNeedsLayout_);
      wrapper->removeListener(markNeedsPaint_);
      if (dynamic_cast<TovikLayoutMixin*>(built.get()))
        wrapper->addListener(markNeedsLayout_);
      else if (dynamic_cast<TovikPaintingMixin*>(built.get()))
        wrapper->addListener(markNeedsPaint_);
      auto* state = dynamic_cast<TovikStateMixin*>(built.get());
      // State is matched by position in the flattened list: the component built at index 2 takes
      // over from the old one at index 2, if both hold state.
      auto* previous = position < old.size() ? dynamic_cast<TovikStateMixin*>(old[position].get()) : nullptr;
      if (state && previous) state->takeStateFrom(*previous);
      components_.push_back(std::move(built));
      holder = wrapper->child();
      node = holder.get();
      continue;
    }
    // A multi-children node never reaches a chain; it ends the walk unlisted.
    if (dynamic_cast<TovikMultiChildrenComponent*>(node)) break;
    // Also reached by the last component, which has no child to go on to.
    components_.push_back(holder);
    auto* single = dynamic_cast<TovikSingleChildComponent*>(node);
    if (!single) break;
    holder = single->child();
    node = holder.get();
  }
}

// Each component gets the constraints left by the insets before it. With insets of 10 and then 2
// on every side, the recorded totals are 10 and 12. A later size replaces an earlier one in
// `content`.
TovikSingleChildRenderBox::ChainLayout TovikSingleChildRenderBox::layoutComponentChain(
    const quillon::BoxConstraints& constraints) const {
  ChainLayout out;
  out.insetsByIndex.reserve(components_.size());
  for (const TovikComponentPtr& c : components_) {
    if (auto* layout = dynamic_cast<TovikLayoutMixin*>(c.get())) {
      const TovikLayoutResult r = layout->layout(out.total.deflate(constraints));
      if (r.insets) out.total = out.total + *r.insets;
      if (r.size) out.content = *r.size;
    }
    // Pushed for components without layout too, so the indexes match `components_`.
    out.insetsByIndex.push_back(out.total);
  }
  return out;
}

void TovikSingleChildRenderBox::performLayout() {
  if (renderErrorLatched()) {
    setSize(renderPlaceholderSize(constraints()));
    return;
  }
  // The placeholder size is set in the handler because a failure can come before any size was set.
  try {
    if (needsComponentsUpdate_) updateComponentsList();
    performLayoutGuarded();
  } catch (...) {
    latchRenderError(std::current_exception(), rootTypeName());
    setSize(renderPlaceholderSize(constraints()));
  }
}

void TovikSingleChildRenderBox::performLayoutGuarded() {
  ChainLayout chain = layoutComponentChain(constraints());
  insetsByIndex_ = std::move(chain.insetsByIndex);
  quillon::Size measured = chain.content;
  // A child view's size replaces the one the chain reported. With total insets of 12 per side, a
  // child 50 wide gives a box 74 wide, before the constraints are applied.
  if (quillon::RenderBox* box = child()) {
    box->layout(chain.total.deflate(constraints()), quillon::ParentUsesSize::yes);
    measured = box->size();
    // The list is empty when there is no root component, and `back()` may not be called then.
    setChildOffset(*box, insetsByIndex_.empty() ? quillon::Offset() : insetsByIndex_.back().offset());
  }
  setSize(constraints().constrain(
      {measured.width + chain.total.horizontal(), measured.height + chain.total.vertical()}));
}

void TovikSingleChildRenderBox::paintComponentChain(quillon::PaintingContext& context,
                                                    quillon::Offset origin) const {
  const quillon::Size box = size();
  // Paint can rebuild the components without a new layout, so the two lists may differ in length.
  for (std::size_t i = 0; i < components_.size() && i < insetsByIndex_.size(); ++i) {
    auto* painter = dynamic_cast<TovikPaintingMixin*>(components_[i].get());
    if (!painter) continue;
    const TovikEdgeInsets& inset = insetsByIndex_[i];
    // Only the left and top move with the origin. With a left inset of 12 and an origin at x 30,
    // the area starts at 42.
    const TovikEdgeInsets area = inset + TovikEdgeInsets{origin.dx, 0, origin.dy, 0};
    // The constraints can make the box smaller than its insets, so the size stops at zero.
    const quillon::Size areaSize{std::max(0.0, box.width - inset.left - inset.right),
                                 std::max(0.0, box.height - inset.top - inset.bottom)};
    painter->paint(context, area, areaSize);
  }
}

void TovikSingleChildRenderBox::paint(quillon::PaintingContext& context, quillon::Offset offset) {
  if (renderErrorLatched()) {
    paintRenderPlaceholder(context, offset, size());
    return;
  }
  try {
    if (needsComponentsUpdate_) updateComponentsList();
    paintComponentChain(context, offset);
    // Painted after the chain, so the view lies on top of it.
    if (quillon::RenderBox* box = child()) context.paintChild(*box, offset + childOffset(*box));
  } catch (...) {
    latchRenderError(std::current_exception(), rootTypeName());
    paintRenderPlaceholder(context, offset, size());
    // What was painted before the failure shows under it: the next frame paints the placeholder alone.
    markNeedsPaint();
  }
}

// Children are asked first, so deeper targets come before this box in the result. A point inside
// the box is a hit even when no child takes it.
bool TovikSingleChildRenderBox::hitTest(quillon::HitTestResult& result, quillon::Offset position) {
  if (!quillon::Size(size()).contains(position)) return false;
  if (!renderErrorLatched()) hitTestChildren(result, position);
  result.add(this);
  return true;
}

void TovikSingleChildRenderBox::disposeChain() {
  for (const TovikComponentPtr& c : components_) {
    if (auto* state = dynamic_cast<TovikStateMixin*>(c.get())) state->disposeState();
  }
  // Listeners sit on the wrappers, which `components_` does not hold, so the chain is walked again
  // from the root.
  TovikComponentPtr holder = component_;
  while (holder) {
    if (auto* wrapper = dynamic_cast<TovikParametersComponentWrapper*>(holder.get())) {
      wrapper->removeListener(markNeedsLayout_);
      wrapper->removeListener(markNeedsPaint_);
      holder = wrapper->child();
      continue;
    }
    auto* single = dynamic_cast<TovikSingleChildComponent*>(holder.get());
    if (!single) break;
    holder = single->child();
  }
  components_.clear();
  insetsByIndex_.clear();
}

}  // namespace tovik::render
