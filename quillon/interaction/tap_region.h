#pragma once

#include <functional>
#include <memory>

#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

class RenderTapRegion;

// Regions that count as one for taps outside: a tap that hits any member is inside all of them.
class TapRegionGroup {
 public:
  // Whether a member was hit by the pointer that went down last.
  bool wasHitBy(int pointer) const { return lastHitPointer_ == pointer; }

 private:
  friend class RenderTapRegion;
  int lastHitPointer_ = 0;
};

// The group text fields share: a tap inside one of its regions does not take focus away from a
// focused field.
std::shared_ptr<TapRegionGroup> textFieldTapGroup();

class RenderTapRegion : public RenderProxyBox {
 public:
  RenderTapRegion(std::shared_ptr<TapRegionGroup> group, std::function<void()> onTapOutside);
  ~RenderTapRegion() override;
  void setGroup(std::shared_ptr<TapRegionGroup> group);
  void setOnTapOutside(std::function<void()> onTapOutside) { onTapOutside_ = std::move(onTapOutside); }
  void attach(PipelineOwner& owner) override;
  void detach() override;
  void handleEvent(const PointerEvent& event, const HitTestEntry& entry) override;
  std::string debugName() const override { return "RenderTapRegion"; }

 private:
  void join();
  void leave();
  void pointerDown(int pointer);
  std::shared_ptr<TapRegionGroup> group_;
  std::function<void()> onTapOutside_;
  int routeId_ = 0;
};

// Calls `onTapOutside` when a pointer goes down and hits neither this region's child nor any other
// region of its group. Without a group the region is a group of its own.
class TapRegion : public SingleChildRenderObjectView {
 public:
  TapRegion(ViewRef child, std::shared_ptr<TapRegionGroup> group = nullptr,
            std::function<void()> onTapOutside = {}, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)),
        group(std::move(group)),
        onTapOutside(std::move(onTapOutside)) {}
  std::shared_ptr<TapRegionGroup> group;
  std::function<void()> onTapOutside;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderTapRegion>(group, onTapOutside);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    auto& region = static_cast<RenderTapRegion&>(r);
    region.setGroup(group);
    region.setOnTapOutside(onTapOutside);
  }
};

}  // namespace quillon
