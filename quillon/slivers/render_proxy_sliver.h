#pragma once

#include <memory>

#include "quillon/rendering/render_child_host.h"
#include "quillon/rendering/sliver.h"

namespace quillon {

// A sliver with at most one sliver child, laid out with its own constraints and answering with
// the child's geometry; wrappers override what they change.
class RenderProxySliver : public RenderSliver, public RenderChildHost {
 public:
  void acceptChild(std::unique_ptr<RenderObject>& child, int slot) override;
  std::unique_ptr<RenderObject> releaseChild(RenderObject& child) override;
  explicit RenderProxySliver(std::unique_ptr<RenderSliver> child = nullptr);
  ~RenderProxySliver() override;
  RenderSliver* child() const { return child_.get(); }
  std::unique_ptr<RenderSliver> setChild(std::unique_ptr<RenderSliver> child);
  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderProxySliver"; }

 protected:
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;

 private:
  std::unique_ptr<RenderSliver> child_;
};

// Paints its child sliver at an opacity from 0 (invisible) to 1.
class RenderSliverOpacity : public RenderProxySliver {
 public:
  explicit RenderSliverOpacity(double opacity = 1.0) : opacity_(clampOpacity(opacity)) {}
  double opacity() const { return opacity_; }
  void setOpacity(double opacity);
  bool alwaysIncludeSemantics = false;
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderSliverOpacity"; }
  // Out of range clamps; not a number is fully opaque.
  static double clampOpacity(double opacity);

 private:
  double opacity_;
};

// Lays its child out but takes no room, paints nothing and is not hit while offstage.
class RenderSliverOffstage : public RenderProxySliver {
 public:
  explicit RenderSliverOffstage(bool offstage = true) : offstage_(offstage) {}
  bool offstage() const { return offstage_; }
  void setOffstage(bool offstage);
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderSliverOffstage"; }

 protected:
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;

 private:
  bool offstage_;
};

// Keeps pointers from its child sliver while ignoring.
class RenderSliverIgnorePointer : public RenderProxySliver {
 public:
  bool ignoring = true;
  std::string debugName() const override { return "RenderSliverIgnorePointer"; }

 protected:
  bool hitTestChildren(HitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;
};

}  // namespace quillon
