/*
 * Keeps a follower's child at a leader's position through a shared link. The leader box enters
 * itself in the link while attached and withdraws on detach or destruction. The follower reads the
 * link when it paints or is hit, and turns the leader's anchor point into its own coordinates.
 */
#include "quillon/navigation/layer_link.h"

namespace quillon {

std::optional<Size> LayerLink::leaderSize() const {
  if (!leader_ || !leader_->hasSize()) return std::nullopt;
  return leader_->size();
}

RenderLeaderBox::~RenderLeaderBox() { release(); }

void RenderLeaderBox::setLink(std::shared_ptr<LayerLink> link) {
  if (link == link_) return;
  release();
  link_ = std::move(link);
  // A box that is not attached yet enters itself later, in attach().
  if (attached() && link_) link_->leader_ = this;
  markNeedsPaint();
}

void RenderLeaderBox::attach(PipelineOwner& owner) {
  RenderProxyBox::attach(owner);
  if (link_) link_->leader_ = this;
}

void RenderLeaderBox::detach() {
  release();
  RenderProxyBox::detach();
}

void RenderLeaderBox::release() {
  // Another box may have taken the link over since; its entry must survive this one's leaving.
  if (link_ && link_->leader_ == this) link_->leader_ = nullptr;
}

void RenderFollowerBox::configure(std::shared_ptr<LayerLink> link, bool showWhenUnlinked, Offset offset,
                                  Alignment targetAnchor, Alignment followerAnchor) {
  link_ = std::move(link);
  showWhenUnlinked_ = showWhenUnlinked;
  offset_ = offset;
  targetAnchor_ = targetAnchor;
  followerAnchor_ = followerAnchor;
  markNeedsPaint();
}

std::optional<Offset> RenderFollowerBox::followOffset() const {
  const RenderLeaderBox* leader = link_ ? link_->leader() : nullptr;
  if (!leader || !leader->attached() || !leader->hasSize() || !hasSize()) return std::nullopt;
  const Offset target =
      leader->localToGlobal(targetAnchor_.withinRect(Rect::fromOffsetSize({}, leader->size())));
  const Offset anchorInSelf = followerAnchor_.withinRect(Rect::fromOffsetSize({}, size()));
  // With the target at (100, 40) in this box's coordinates, an anchor of (20, 0) and an offset of
  // (0, 8), the child goes to (80, 48).
  return globalToLocal(target) - anchorInSelf + offset_;
}

void RenderFollowerBox::attach(PipelineOwner& owner) {
  // Counted once per owner: an attach to the owner it is attached to already changes nothing.
  if (this->owner() != &owner) {
    if (PipelineOwner* before = this->owner()) before->noteFollowerAttached(false);
    owner.noteFollowerAttached(true);
  }
  RenderProxyBox::attach(owner);
}

void RenderFollowerBox::detach() {
  // Given back before the base class detaches, while owner() still names the owner that counted
  // this follower.
  if (PipelineOwner* pipeline = owner()) pipeline->noteFollowerAttached(false);
  RenderProxyBox::detach();
}

void RenderFollowerBox::paint(PaintingContext& context, Offset offset) {
  RenderBox* box = child();
  if (!box) return;
  const std::optional<Offset> follow = followOffset();
  if (!follow && !showWhenUnlinked_) return;
  // The child's offset carries the shift, so hit tests and transforms agree with what is drawn.
  setChildOffset(*box, follow.value_or(Offset{}));
  context.paintChild(*box, offset + childOffset(*box));
}

bool RenderFollowerBox::hitTestChildren(HitTestResult& result, Offset position) {
  // What was not painted must not take hits either.
  if (!followOffset() && !showWhenUnlinked_) return false;
  return RenderProxyBox::hitTestChildren(result, position);
}

}  // namespace quillon
