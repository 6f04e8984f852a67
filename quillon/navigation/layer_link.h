/*
 * Joins two places in the tree through a shared LayerLink. The target view makes a leader box that
 * publishes itself in the link, and the follower view makes a box that looks the leader up there
 * and shifts its child to it. Both views must be given the same link object, and each passes later
 * changes on to its existing render box.
 */
#pragma once

#include <memory>
#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Named ahead because the link points to a box that in turn holds the link.
class RenderLeaderBox;

// Joins a target (the leader) to followers painted at its position wherever they are in the tree.
class LayerLink {
 public:
  // Null while no attached box uses the link.
  const RenderLeaderBox* leader() const { return leader_; }
  // The leader's size once it has been laid out.
  std::optional<Size> leaderSize() const;

 private:
  friend class RenderLeaderBox;
  // Not owned. The leader box writes it and clears it before it goes away; if two boxes share a
  // link, the last one to enter itself is the leader.
  const RenderLeaderBox* leader_ = nullptr;
};

class RenderLeaderBox : public RenderProxyBox {
 public:
  // Only stores the link; the box becomes the leader when it is attached.
  explicit RenderLeaderBox(std::shared_ptr<LayerLink> link) : link_(std::move(link)) {}
  ~RenderLeaderBox() override;
  void setLink(std::shared_ptr<LayerLink> link);
  void attach(PipelineOwner& owner) override;
  void detach() override;
  std::string debugName() const override { return "RenderLeaderBox"; }

 private:
  // Withdraws this box from its link, if it is still the leader there, but keeps the link for a
  // later attach.
  void release();
  std::shared_ptr<LayerLink> link_;
};

// Paints its child so that `followerAnchor` of its own box sits on `targetAnchor` of the leader's
// box, moved by `offset`; unlinked, it paints nothing unless `showWhenUnlinked`.
class RenderFollowerBox : public RenderProxyBox {
 public:
  RenderFollowerBox(std::shared_ptr<LayerLink> link, bool showWhenUnlinked, Offset offset,
                    Alignment targetAnchor, Alignment followerAnchor)
      : link_(std::move(link)),
        showWhenUnlinked_(showWhenUnlinked),
        offset_(offset),
        targetAnchor_(targetAnchor),
        followerAnchor_(followerAnchor) {}
  // Takes over all settings together and asks for a new paint, not a new layout, because the shift
  // is worked out while painting.
  void configure(std::shared_ptr<LayerLink> link, bool showWhenUnlinked, Offset offset,
                 Alignment targetAnchor, Alignment followerAnchor);
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;
  // Attaching and detaching also keep the owner's count of followers, so the two overrides must
  // stay balanced.
  void attach(PipelineOwner& owner) override;
  void detach() override;
  std::string debugName() const override { return "RenderFollowerBox"; }

 private:
  // Where the child goes, in this box's coordinates; none while unlinked.
  std::optional<Offset> followOffset() const;
  // May be null, which counts as unlinked.
  std::shared_ptr<LayerLink> link_;
  bool showWhenUnlinked_;
  Offset offset_;
  Alignment targetAnchor_;
  Alignment followerAnchor_;
};

class CompositedTransformTarget : public SingleChildRenderObjectView {
 public:
  CompositedTransformTarget(std::shared_ptr<LayerLink> link, ViewRef child, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), link(std::move(link)) {}
  std::shared_ptr<LayerLink> link;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderLeaderBox>(link);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    // An unchanged link returns early there, so rebuilding this view costs no repaint through it.
    static_cast<RenderLeaderBox&>(r).setLink(link);
  }
};

class CompositedTransformFollower : public SingleChildRenderObjectView {
 public:
  CompositedTransformFollower(std::shared_ptr<LayerLink> link, ViewRef child, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), link(std::move(link)) {}
  std::shared_ptr<LayerLink> link;
  // By default a child without a leader is still painted, at this box's own position.
  bool showWhenUnlinked = true;
  Offset offset;
  Alignment targetAnchor = Alignment::topLeft();
  Alignment followerAnchor = Alignment::topLeft();
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderFollowerBox>(link, showWhenUnlinked, offset, targetAnchor, followerAnchor);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    static_cast<RenderFollowerBox&>(r).configure(link, showWhenUnlinked, offset, targetAnchor,
                                                 followerAnchor);
  }
};

}  // namespace quillon
