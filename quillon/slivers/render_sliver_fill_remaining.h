#pragma once

#include "quillon/rendering/sliver.h"

namespace quillon {

// A box that fills what is left of the viewport after the slivers before it. Without a scroll
// body the box may be longer when its content needs it; filling the overscroll stretches it to
// whatever is visible while the view is pulled past its end.
class RenderSliverFillRemaining : public RenderSliverToBoxAdapter {
 public:
  RenderSliverFillRemaining(bool hasScrollBody, bool fillOverscroll)
      : hasScrollBody_(hasScrollBody), fillOverscroll_(fillOverscroll) {}
  void setHasScrollBody(bool value);
  void setFillOverscroll(bool value);
  std::string debugName() const override { return "RenderSliverFillRemaining"; }

 protected:
  void performLayout() override;

 private:
  bool hasScrollBody_;
  bool fillOverscroll_;
};

// A box laid out at its own extent that stays at the leading edge once scrolled to it.
class RenderSliverPinnedBox : public RenderSliverToBoxAdapter {
 public:
  std::string debugName() const override { return "RenderSliverPinnedBox"; }

 protected:
  void performLayout() override;
};

}  // namespace quillon
