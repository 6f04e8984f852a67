/*
 * Holds a component tree next to the nodes resolved from it, plus the lists of what was registered
 * while resolving. `needsResolve_` ties them together: it is set when the nodes no longer fit the
 * component, and the next layout or paint rebuilds them. The error boundary base keeps a failure
 * latched between frames.
 */
#pragma once

// Renders a tree of canvas components (stacks, effects, repeats, animated components): the tree
// is resolved once into nodes, laid out and painted recursively, its view children placed where
// their bridges fall; a ticker of its own runs while animated components move.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "language/variables/tovik_listenable.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_object_kind.h"
#include "render/pipeline/canvas/tovik_component.h"
#include "render/renders/tovik_render_error_boundary.h"
#include "render/renders/tovik_resolved_node.h"

namespace quillon {
class Ticker;
}

namespace tovik::render {

class TovikAnimated;
class TovikParametersComponentWrapper;
class TovikRepeat;

// Adds no data; being a type of its own lets hasParentDataOfRightType() tell this box's parent
// data from a plain BoxParentData.
struct TovikComponentParentData : quillon::BoxParentData {};

class TovikMultiChildRenderBox : public quillon::RenderContainerBox,
                                 public TovikRenderErrorBoundary,
                                 public quillon::RenderObjectKindSource {
 public:
  explicit TovikMultiChildRenderBox(TovikComponentPtr component);
  ~TovikMultiChildRenderBox() override;

  const TovikComponentPtr& component() const { return component_; }
  void setComponent(TovikComponentPtr component);
  // Empty before the first resolve, after a resolve that threw, and while there is no component.
  const std::optional<TovikResolvedNode>& resolvedRoot() const { return resolvedRoot_; }
  // Null for an index out of range, negative ones included. The list behind it dates from the last
  // time children were collected.
  quillon::RenderBox* quillonChildAt(std::ptrdiff_t index) const;
  void setQuillonChildOffset(std::ptrdiff_t index, quillon::Offset offset);
  bool isTicking() const;
  bool relayoutOnTick() const { return relayoutOnTick_; }

  void paint(quillon::PaintingContext& context, quillon::Offset offset) override;
  bool hitTest(quillon::HitTestResult& result, quillon::Offset position) override;
  void detach() override;
  std::string debugName() const override { return "TovikMultiChildRenderBox"; }
  // What it paints is a canvas drawing: readers of the screen take it as one opaque picture.
  quillon::RenderObjectKind renderObjectKind() const override {
    return quillon::RenderObjectKind::componentBox;
  }

 protected:
  void performLayout() override;
  std::unique_ptr<quillon::ParentData> createParentData() const override {
    return std::make_unique<TovikComponentParentData>();
  }
  bool hasParentDataOfRightType(const quillon::ParentData* data) const override {
    return dynamic_cast<const TovikComponentParentData*>(data) != nullptr;
  }

 private:
  // Calls teardown() first, so repeated resolves do not pile up listeners.
  void resolve();
  TovikResolvedNode resolveComponentTree(const TovikComponentPtr& component, bool insideRepeat);
  void teardown();
  void collectQuillonChildren();
  quillon::Size layoutComponentTree(TovikResolvedNode& node, const quillon::BoxConstraints& constraints);
  // Each child measured loosely; the largest finite size the constraints allow, else what
  // was measured.
  quillon::Size measureChildren(std::vector<TovikResolvedNode>& children, const quillon::BoxConstraints& constraints);
  void paintComponentTree(quillon::PaintingContext& context, TovikResolvedNode& node, quillon::Offset offset,
                          quillon::Size size);
  bool hitTestComponentTree(const TovikResolvedNode& node, quillon::HitTestResult& result, quillon::Offset position,
                            quillon::Offset origin, quillon::Size size);
  void addAnimated(const std::shared_ptr<TovikAnimated>& animated);
  // Starts the component towards its new target if its source really changed; does nothing while
  // an error is latched.
  void retarget(TovikAnimated& animated);
  void ensureTicking();
  void onTick(double elapsedMs);
  void stopTicker();
  void latch(const std::exception_ptr& error);
  void onExpandableDataChange();

  TovikComponentPtr component_;
  std::optional<TovikResolvedNode> resolvedRoot_;
  bool needsResolve_ = true;
  // These lists own what the current nodes registered with, so that teardown() can still reach it.
  std::vector<std::shared_ptr<TovikParametersComponentWrapper>> wrappers_;
  std::vector<TovikComponentPtr> stateComponents_;
  std::vector<std::shared_ptr<TovikRepeat>> expandables_;
  std::vector<std::shared_ptr<TovikAnimated>> animated_;
  // One entry for each source of each animated component; calling it takes that listener off.
  std::vector<std::function<void()>> listenerRemovers_;
  // Made on first need and then reused: stopping it keeps the object.
  std::unique_ptr<quillon::Ticker> ticker_;
  // Milliseconds since the ticker last started, used as the starting time when a component is
  // armed between two ticks.
  double lastTickMs_ = 0;
  // Decided by the last successful layout: true unless both axes were tight.
  bool relayoutOnTick_ = false;
  // Not owned; the container's own child list owns the boxes.
  std::vector<quillon::RenderBox*> quillonChildren_;
  // Where the box was last painted, subtracted from absolute paint offsets to get child offsets.
  quillon::Offset paintOrigin_;
  language::TovikListener markNeedsLayoutResolve_;
  language::TovikListener expandableDataChange_;
};

}  // namespace tovik::render
