/*
 * Turns a component tree into resolved nodes and drives layout, painting, hit testing and
 * animation from them. resolve() builds the nodes and registers listeners on wrappers, repeats and
 * animated sources; layoutComponentTree() stores sizes, insets and offsets in the nodes, and
 * painting and hit testing read them back. A change in a wrapper asks for a new resolve, a change
 * in a repeat only for a new layout, and a change in an animated source can start the ticker. An
 * exception caught in layout, paint or a tick is latched, and the box then shows a placeholder
 * until the error is cleared.
 */
#include "render/renders/tovik_multi_child_render_box.h"

#include <algorithm>
#include <cmath>

#include "quillon/scheduler/ticker.h"
#include "quillon/views/binding.h"
#include "render/pipeline/canvas/tovik_animated.h"
#include "render/pipeline/canvas/tovik_parameters_component_wrapper.h"
#include "render/pipeline/canvas/tovik_canvas_repeat.h"

namespace tovik::render {
namespace {

quillon::Size treeBoxBiggestOrSmallest(const quillon::BoxConstraints& c) {
  const quillon::Size biggest = c.biggest();
  return std::isfinite(biggest.width) && std::isfinite(biggest.height) ? biggest : c.smallest();
}

}  // namespace

// Both listeners are made once and kept, because teardown() has to hand back the same objects that
// resolveComponentTree() registered.
TovikMultiChildRenderBox::TovikMultiChildRenderBox(TovikComponentPtr component)
    : component_(std::move(component)),
      markNeedsLayoutResolve_(language::makeTovikListener([this] {
        clearRenderError();
        needsResolve_ = true;
        markNeedsLayout();
      })),
      expandableDataChange_(language::makeTovikListener([this] { onExpandableDataChange(); })) {}

// The registered listeners and the ticker callback hold a raw `this`, so they are taken down while
// the members they use still exist.
TovikMultiChildRenderBox::~TovikMultiChildRenderBox() {
  teardown();
  ticker_.reset();
}

// Passing the component already held changes nothing, so its nodes and running animations carry
// on. For another one, teardown() has to undo the old tree's registrations before the next layout
// resolves the new tree.
void TovikMultiChildRenderBox::setComponent(TovikComponentPtr component) {
  if (component == component_) return;
  clearRenderError();
  stopTicker();
  lastTickMs_ = 0;
  teardown();
  component_ = std::move(component);
  needsResolve_ = true;
  markNeedsLayout();
}

bool TovikMultiChildRenderBox::isTicking() const { return ticker_ && ticker_->isActive(); }

// A repeat's data is read again at each layout, so the nodes can stay. After an error they may be
// incomplete, so the tree is resolved again as well.
void TovikMultiChildRenderBox::onExpandableDataChange() {
  if (renderErrorLatched()) {
    clearRenderError();
    needsResolve_ = true;
  }
  markNeedsLayout();
}

quillon::RenderBox* TovikMultiChildRenderBox::quillonChildAt(std::ptrdiff_t index) const {
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(quillonChildren_.size())) return nullptr;
  return quillonChildren_[static_cast<std::size_t>(index)];
}

void TovikMultiChildRenderBox::setQuillonChildOffset(std::ptrdiff_t index, quillon::Offset offset) {
  if (quillon::RenderBox* child = quillonChildAt(index)) setChildOffset(*child, offset);
}

// The pointers are not owned and follow the order of children(), which is what a bridge's index
// counts in. The list is rebuilt at each layout that has no latched error, so added or removed
// children are picked up there.
void TovikMultiChildRenderBox::collectQuillonChildren() {
  quillonChildren_.clear();
  for (const auto& child : children()) quillonChildren_.push_back(child.get());
}

// The root is emptied before the new one is built, so an exception halfway leaves no root and a
// later attempt starts afresh. Whatever was registered by then stays in the lists for the next
// teardown() to undo.
void TovikMultiChildRenderBox::resolve() {
  needsResolve_ = false;
  teardown();
  resolvedRoot_.reset();
  if (!component_) return;
  resolvedRoot_ = resolveComponentTree(component_, false);
  // Starts the ticker for an animated component that is already running, even when retarget() saw
  // no change in its source.
  if (std::any_of(animated_.begin(), animated_.end(), [](const auto& a) { return a->isRunning(); }))
    ensureTicking();
}

// Walks the tree depth first and registers listeners as it goes. A wrapper yields one node holding
// the component it builds, while the children come from the wrapper's own child. `insideRepeat`
// turns true below a repeat and stays true for that whole subtree.
TovikResolvedNode TovikMultiChildRenderBox::resolveComponentTree(const TovikComponentPtr& component,
                                                                 bool insideRepeat) {
  TovikResolvedNode node;
  if (auto wrapper = std::dynamic_pointer_cast<TovikParametersComponentWrapper>(component)) {
    wrappers_.push_back(wrapper);
    wrapper->addListener(markNeedsLayoutResolve_);
    node.component = wrapper->build();
    if (dynamic_cast<TovikStateMixin*>(node.component.get())) stateComponents_.push_back(node.component);
    if (wrapper->child()) node.children.push_back(resolveComponentTree(wrapper->child(), insideRepeat));
    return node;
  }
  node.component = component;
  TovikComponent* raw = component.get();
  if (dynamic_cast<TovikStateMixin*>(raw)) stateComponents_.push_back(component);
  if (auto animated = std::dynamic_pointer_cast<TovikAnimated>(component)) addAnimated(animated);
  if (auto repeat = std::dynamic_pointer_cast<TovikRepeat>(component)) {
    expandables_.push_back(repeat);
    repeat->addReactiveListener(expandableDataChange_);
    for (const TovikComponentPtr& t : repeat->templateComponents())
      node.children.push_back(resolveComponentTree(t, true));
  } else if (auto* multi = dynamic_cast<TovikMultiChildrenComponent*>(raw)) {
    for (const TovikComponentPtr& c : multi->children())
      node.children.push_back(resolveComponentTree(c, insideRepeat));
  } else if (auto* single = dynamic_cast<TovikSingleChildComponent*>(raw)) {
    if (single->child()) node.children.push_back(resolveComponentTree(single->child(), insideRepeat));
  } else if (dynamic_cast<TovikQuillonBridgeComponent*>(raw)) {
    // A repeat paints its template several times but a view child has a single offset, so a bridge
    // inside a repeat stands for no child: it takes the smallest size and paints nothing.
    node.standsForBoxChild = !insideRepeat;
  }
  return node;
}

// Undoes what resolveComponentTree() and addAnimated() registered. Listeners come off before the
// lists that keep their sources are cleared. With empty lists it does nothing, so it can run again
// before any resolve.
void TovikMultiChildRenderBox::teardown() {
  for (const auto& wrapper : wrappers_) wrapper->removeListener(markNeedsLayoutResolve_);
  for (const auto& repeat : expandables_) repeat->removeReactiveListener(expandableDataChange_);
  for (const auto& remove : listenerRemovers_) remove();
  for (const TovikComponentPtr& c : stateComponents_) {
    if (auto* state = dynamic_cast<TovikStateMixin*>(c.get())) state->disposeState();
  }
  wrappers_.clear();
  expandables_.clear();
  listenerRemovers_.clear();
  animated_.clear();
  stateComponents_.clear();
}

// Stopping the ticker here means a failed box asks for no more frames of animation.
void TovikMultiChildRenderBox::latch(const std::exception_ptr& error) {
  latchRenderError(error, component_ ? component_->typeName() : "");
  stopTicker();
}

// Both ways out of a failure still set a size, because the parent reads one after layout. A
// latched box skips its components altogether until the error is cleared.
void TovikMultiChildRenderBox::performLayout() {
  if (renderErrorLatched()) {
    setSize(renderPlaceholderSize(constraints()));
    return;
  }
  try {
    if (needsResolve_ || !resolvedRoot_) resolve();
    collectQuillonChildren();
    const quillon::BoxConstraints& c = constraints();
    setSize(c.constrain(resolvedRoot_ ? layoutComponentTree(*resolvedRoot_, c) : c.smallest()));
    // With tight constraints, such as exactly 100 by 50, a tick cannot change the size of the box
    // and a repaint is enough. With 0..100 by 50 it can, so ticks ask for layout.
    relayoutOnTick_ = !(c.minWidth >= c.maxWidth && c.minHeight >= c.maxHeight);
  } catch (...) {
    latch(std::current_exception());
    setSize(renderPlaceholderSize(constraints()));
  }
}

// For a maximum width of 300, an unbounded height and children of 80 by 40 and 50 by 60, the
// children measure 80 by 60 and the result is 300 by 60. With no children the unbounded axis falls
// to its minimum.
quillon::Size TovikMultiChildRenderBox::measureChildren(std::vector<TovikResolvedNode>& nodes,
                                                        const quillon::BoxConstraints& c) {
  quillon::Size measured;
  const quillon::BoxConstraints loose = c.loosen();
  for (TovikResolvedNode& child : nodes) {
    const quillon::Size s = layoutComponentTree(child, loose);
    measured = {std::max(measured.width, s.width), std::max(measured.height, s.height)};
  }
  return c.constrain({std::isfinite(c.maxWidth) ? c.maxWidth : measured.width,
                      std::isfinite(c.maxHeight) ? c.maxHeight : measured.height});
}

// Sizes a node and its subtree and records the result in the node. The order of the casts decides
// which rule applies to a component that is of several kinds, and paintComponentTree() and
// hitTestComponentTree() count on the offsets and insets stored here.
quillon::Size TovikMultiChildRenderBox::layoutComponentTree(TovikResolvedNode& node,
                                                            const quillon::BoxConstraints& c) {
  TovikComponent* component = node.component.get();
  quillon::Size result;
  if (auto* bridge = dynamic_cast<TovikQuillonBridgeComponent*>(component)) {
    quillon::RenderBox* child =
        node.standsForBoxChild ? quillonChildAt(static_cast<std::ptrdiff_t>(bridge->index())) : nullptr;
    if (child) {
      child->layout(c, quillon::ParentUsesSize::yes);
      result = child->size();
    } else {
      result = c.smallest();
    }
  } else if (auto* repeat = dynamic_cast<TovikRepeat*>(component)) {
    repeat->resolveRepeatData();
    if (c.isTight()) {
      result = c.biggest();
    } else {
      std::vector<TovikResolvedNode> none;
      // The first iteration stands for all of them when the repeat is measured; with a count of
      // zero the template is left out and the empty list is measured instead.
      if (repeat->repeatCount() >= 1) repeat->setRepeatIteration(0);
      result = measureChildren(repeat->repeatCount() >= 1 ? node.children : none, c);
    }
  } else if (dynamic_cast<TovikMultiChildrenComponent*>(component)) {
    result = c.isTight() ? c.biggest() : measureChildren(node.children, c);
    // Children are laid out a second time, now tight to the common size, so that what they store
    // matches the size they are painted with. All of them start at the same origin, one on top of
    // another.
    node.childOffsets.assign(node.children.size(), quillon::Offset());
    node.childSizes.assign(node.children.size(), result);
    for (TovikResolvedNode& child : node.children)
      layoutComponentTree(child, quillon::BoxConstraints::tight(result));
  } else if (dynamic_cast<TovikEffectComponent*>(component)) {
    result = node.children.empty() ? c.smallest() : layoutComponentTree(node.children.front(), c);
  } else {
    std::optional<quillon::Size> own;
    // Nodes are reused between layouts, so insets from the previous pass must not linger when this
    // one gives none.
    node.insets = TovikEdgeInsets::zero;
    if (auto* layout = dynamic_cast<TovikLayoutMixin*>(component)) {
      TovikLayoutResult r = layout->layout(c);
      if (r.insets) node.insets = *r.insets;
      own = r.size;
    }
    // A child decides the size, and the component's own size counts only without one. With insets
    // of 10 on each side and a maximum of 200 by 100, the child gets at most 180 by 80; if it
    // takes that, the node is 200 by 100.
    if (!node.children.empty()) {
      const quillon::Size inner = layoutComponentTree(node.children.front(), node.insets.deflate(c));
      result = {inner.width + node.insets.horizontal(), inner.height + node.insets.vertical()};
    } else {
      result = own ? *own : treeBoxBiggestOrSmallest(c);
    }
  }
  node.size = result;
  return result;
}

void TovikMultiChildRenderBox::paint(quillon::PaintingContext& context, quillon::Offset offset) {
  if (renderErrorLatched()) {
    paintRenderPlaceholder(context, offset, size());
    return;
  }
  try {
    if (needsResolve_ || !resolvedRoot_) {
      resolve();
      collectQuillonChildren();
    }
    // Child offsets are stored relative to this origin, so it must be set before the tree is
    // painted. For a box painted at (100, 200), a bridge reached at (130, 210) gives its child the
    // offset (30, 10).
    paintOrigin_ = offset;
    if (resolvedRoot_) paintComponentTree(context, *resolvedRoot_, offset, size());
  } catch (...) {
    latch(std::current_exception());
    paintRenderPlaceholder(context, offset, size());
    // What was painted before the failure shows under it: the next frame paints the placeholder alone.
    markNeedsPaint();
  }
}

void TovikMultiChildRenderBox::paintComponentTree(quillon::PaintingContext& context, TovikResolvedNode& node,
                                                  quillon::Offset offset, quillon::Size size) {
  TovikComponent* component = node.component.get();
  TovikResolvedNode* first = node.children.empty() ? nullptr : &node.children.front();
  if (auto* bridge = dynamic_cast<TovikQuillonBridgeComponent*>(component)) {
    const auto index = static_cast<std::ptrdiff_t>(bridge->index());
    quillon::RenderBox* child = node.standsForBoxChild ? quillonChildAt(index) : nullptr;
    if (!child) return;
    // Kept relative to the box, so that positions of the view read from the tree stay right.
    setQuillonChildOffset(index, offset - paintOrigin_);
    context.paintChild(*child, offset);
  } else if (auto* effect = dynamic_cast<TovikEffectComponent*>(component)) {
    // An animated effect adds no bracket of its own here: its child is painted with the same
    // offset and size.
    if (dynamic_cast<TovikAnimated*>(component)) {
      if (first) paintComponentTree(context, *first, offset, size);
      return;
    }
    effect->paintBracketed(context, offset, size, [&] {
      if (first) paintComponentTree(context, *first, offset, size);
    });
  } else if (auto* repeat = dynamic_cast<TovikRepeat*>(component)) {
    repeat->resolveRepeatData();
    const quillon::BoxConstraints tight = quillon::BoxConstraints::tight(size);
    // All iterations share the same template nodes, so each one is laid out again after its index
    // is set; otherwise it would be painted with the insets and sizes of the iteration before.
    for (std::int64_t i = 0; i < repeat->repeatCount(); ++i) {
      repeat->setRepeatIteration(i);
      for (TovikResolvedNode& t : node.children) {
        layoutComponentTree(t, tight);
        paintComponentTree(context, t, offset, size);
      }
    }
  } else {
    // The component paints itself before its children, which therefore appear on top of it.
    if (auto* painter = dynamic_cast<TovikPaintingMixin*>(component)) {
      painter->paint(context, TovikEdgeInsets{offset.dx, 0, offset.dy, 0}, size);
    }
    if (dynamic_cast<TovikMultiChildrenComponent*>(component)) {
      for (std::size_t i = 0; i < node.children.size() && i < node.childOffsets.size(); ++i) {
        paintComponentTree(context, node.children[i], offset + node.childOffsets[i], node.childSizes[i]);
      }
    } else if (first) {
      const TovikEdgeInsets& in = node.insets;
      paintComponentTree(context, *first, offset + in.offset(),
                         {size.width - in.left - in.right, size.height - in.top - in.bottom});
    }
  }
}

// Any point within the bounds hits the box, even if no child takes it. Children are asked first,
// so their entries come before the box's own in the result.
bool TovikMultiChildRenderBox::hitTest(quillon::HitTestResult& result, quillon::Offset position) {
  if (!quillon::Size(size()).contains(position)) return false;
  if (!renderErrorLatched() && resolvedRoot_)
    hitTestComponentTree(*resolvedRoot_, result, position, {}, size());
  result.add(this);
  return true;
}

// `position` stays in the coordinates of the box while `origin` grows on the way down. At a bridge
// the two are subtracted: position (50, 40) with origin (30, 10) reaches the child as (20, 30).
bool TovikMultiChildRenderBox::hitTestComponentTree(const TovikResolvedNode& node,
                                                    quillon::HitTestResult& result, quillon::Offset position,
                                                    quillon::Offset origin, quillon::Size size) {
  TovikComponent* component = node.component.get();
  const TovikResolvedNode* first = node.children.empty() ? nullptr : &node.children.front();
  if (auto* bridge = dynamic_cast<TovikQuillonBridgeComponent*>(component)) {
    quillon::RenderBox* child =
        node.standsForBoxChild ? quillonChildAt(static_cast<std::ptrdiff_t>(bridge->index())) : nullptr;
    if (!child) return false;
    return result.withTransform(quillon::Matrix4::translation(origin.dx, origin.dy),
                                [&] { return child->hitTest(result, position - origin); });
  }
  if (dynamic_cast<TovikRepeat*>(component)) return false;
  if (dynamic_cast<TovikMultiChildrenComponent*>(component)) {
    // Goes backwards because later children are painted on top, and stops at the first hit. The
    // smaller of the two counts keeps the index valid when no layout has filled the offsets yet.
    for (std::size_t i = std::min(node.children.size(), node.childOffsets.size()); i-- > 0;) {
      if (hitTestComponentTree(node.children[i], result, position, origin + node.childOffsets[i],
                               node.childSizes[i]))
        return true;
    }
    return false;
  }
  if (!first) return false;
  if (dynamic_cast<TovikEffectComponent*>(component))
    return hitTestComponentTree(*first, result, position, origin, size);
  const TovikEdgeInsets& in = node.insets;
  return hitTestComponentTree(*first, result, position, origin + in.offset(),
                              {size.width - in.left - in.right, size.height - in.top - in.bottom});
}

// Registers one listener per source and keeps a matching remover for teardown(). The listener
// holds the component weakly, so a source does not keep it alive. After an error, a change in the
// source serves to try the tree again.
void TovikMultiChildRenderBox::addAnimated(const std::shared_ptr<TovikAnimated>& animated) {
  animated_.push_back(animated);
  animated->publishResting();
  retarget(*animated);
  std::weak_ptr<TovikAnimated> weak = animated;
  for (const TovikListenablePtr& source : animated->listenables()) {
    language::TovikListener listener = language::makeTovikListener([this, weak] {
      if (renderErrorLatched()) {
        onExpandableDataChange();
      } else if (std::shared_ptr<TovikAnimated> a = weak.lock()) {
        retarget(*a);
      }
    });
    source->addListener(listener);
    listenerRemovers_.push_back([source, listener] { source->removeListener(listener); });
  }
}

void TovikMultiChildRenderBox::retarget(TovikAnimated& animated) {
  if (renderErrorLatched()) return;
  if (!animated.onSourceChanged()) return;
  // The ticker must be started before arming, since a start sets the last tick back to 0. If an
  // earlier run ended at 350 ms, arming first would use 350 against a clock that begins again at
  // 0.
  ensureTicking();
  animated.arm(lastTickMs_);
}

void TovikMultiChildRenderBox::ensureTicking() {
  if (renderErrorLatched()) return;
  if (!ticker_) {
    quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance();
    // Without a binding there is no scheduler to tick from, so nothing is started; a later call
    // tries again.
    if (!binding) return;
    ticker_ = std::make_unique<quillon::Ticker>(binding->scheduler(), [this](quillon::FrameDuration elapsed) {
      onTick(static_cast<double>(elapsed.count()) / 1000.0);
    });
  }
  if (!ticker_->isActive()) {
    lastTickMs_ = 0;
    ticker_->start();
  }
}

// Every animated component is ticked, even after one has reported that it still runs. The request
// for layout or paint follows a failure too, so the placeholder gets shown, and the ticker stops
// once nothing runs or an error is latched.
void TovikMultiChildRenderBox::onTick(double elapsedMs) {
  lastTickMs_ = elapsedMs;
  bool running = false;
  try {
    for (const auto& a : animated_) {
      if (a->tick(lastTickMs_)) running = true;
    }
  } catch (...) {
    // A failing tick (a "lerp" callback, say) is this box's failure, not the frame's.
    latch(std::current_exception());
  }
  if (relayoutOnTick_)
    markNeedsLayout();
  else
    markNeedsPaint();
  if (!running || renderErrorLatched()) stopTicker();
}

void TovikMultiChildRenderBox::stopTicker() {
  if (ticker_) ticker_->stop();
}

// Only the ticker stops; the nodes and their listeners stay until teardown().
void TovikMultiChildRenderBox::detach() {
  stopTicker();
  quillon::RenderContainerBox::detach();
}

}  // namespace tovik::render
