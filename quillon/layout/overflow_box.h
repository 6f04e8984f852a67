#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Gives its child other constraints than its own (a bound left unset keeps the incoming one) and
// aligns the child, which may overflow; the box itself is as big as its constraints allow, and on
// an axis without an end as big as its child there.
class RenderConstrainedOverflowBox : public RenderProxyBox {
 public:
  struct Bounds {
    std::optional<double> minWidth, maxWidth, minHeight, maxHeight;
    bool operator==(const Bounds&) const = default;
  };
  explicit RenderConstrainedOverflowBox(Bounds bounds = {}, Alignment alignment = Alignment::center(),
                                        std::unique_ptr<RenderBox> child = nullptr);
  void setBounds(const Bounds& bounds);
  void setAlignment(Alignment alignment);
  // The constraints handed to the child for incoming `c`.
  BoxConstraints childConstraints(const BoxConstraints& c) const;
  std::string debugName() const override { return "RenderConstrainedOverflowBox"; }

 protected:
  void performLayout() override;

 private:
  Bounds bounds_;
  Alignment alignment_;
};

class OverflowBox : public SingleChildRenderObjectView {
 public:
  explicit OverflowBox(ViewRef child = nullptr, RenderConstrainedOverflowBox::Bounds bounds = {},
                       Alignment alignment = Alignment::center(), KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), bounds(bounds), alignment(alignment) {}
  RenderConstrainedOverflowBox::Bounds bounds;
  Alignment alignment;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Lays its child out without constraints (or only along `constrainedAxis`), sizes itself to the
// child within its own constraints, aligns the child and clips what overflows when asked to.
class RenderUnconstrainedBox : public RenderProxyBox {
 public:
  explicit RenderUnconstrainedBox(Alignment alignment = Alignment::center(),
                                  std::optional<Axis> constrainedAxis = std::nullopt, Clip clip = Clip::none,
                                  std::unique_ptr<RenderBox> child = nullptr);
  void setAlignment(Alignment alignment);
  void setConstrainedAxis(std::optional<Axis> axis);
  void setClip(Clip clip);
  bool hasOverflow() const { return overflow_; }
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderUnconstrainedBox"; }

 protected:
  void performLayout() override;

 private:
  Alignment alignment_;
  std::optional<Axis> constrainedAxis_;
  Clip clip_;
  bool overflow_ = false;
};

class UnconstrainedBox : public SingleChildRenderObjectView {
 public:
  explicit UnconstrainedBox(ViewRef child = nullptr, Alignment alignment = Alignment::center(),
                            std::optional<Axis> constrainedAxis = std::nullopt, Clip clip = Clip::none,
                            KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)),
        alignment(alignment),
        constrainedAxis(constrainedAxis),
        clip(clip) {}
  Alignment alignment;
  std::optional<Axis> constrainedAxis;
  Clip clip;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
