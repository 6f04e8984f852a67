/*
 * Keeps a box from getting shorter by feeding its measured height back as its minimum. The
 * measuring render box reports a new size after the frame, the state takes a greater height as its
 * floor, and the next build constrains the content to at least that. The animated size lies
 * outside the measuring box, so what is reported is the height being moved to, not the steps of
 * the animation.
 */
#include "agent_chat/blocks/stable_height.h"

#include <optional>

#include "base/async/lifetime.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_box.h"
#include "quillon/transitions/animated_size.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/render_object_view.h"

namespace tovik::agent_chat {
namespace {

using SizeCallback = std::function<void(quillon::Size)>;

// Calls `onSize` after the frame in which its child took a new size, never during layout.
class RenderMeasureSize : public quillon::RenderProxyBox {
 public:
  SizeCallback onSize;

 protected:
  void performLayout() override {
    quillon::RenderProxyBox::performLayout();
    const quillon::Size now = child() ? child()->size() : quillon::Size{};
    // `reported_` starts empty, so the first layout counts as a change; later layouts at the same
    // size schedule nothing.
    if (reported_ && *reported_ == now) return;
    reported_ = now;
    // Copied so that the call after the frame does not reach into this render box, which may be
    // gone by then.
    SizeCallback callback = onSize;
    if (!callback) return;
    if (auto* binding = quillon::WidgetsQuillonBinding::instance())
      binding->scheduler().addPostFrameCallback([callback, now](quillon::FrameDuration) { callback(now); });
  }

 private:
  std::optional<quillon::Size> reported_;
};

class MeasureSize : public quillon::SingleChildRenderObjectView {
 public:
  MeasureSize(quillon::ViewRef child, SizeCallback onSize)
      : SingleChildRenderObjectView(std::move(child)), onSize(std::move(onSize)) {}
  SizeCallback onSize;
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext&) const override {
    auto box = std::make_unique<RenderMeasureSize>();
    box->onSize = onSize;
    return box;
  }
  void updateRenderObject(quillon::BuildContext&, quillon::RenderObject& object) const override {
    static_cast<RenderMeasureSize&>(object).onSize = onSize;
  }
};

class StableHeightState : public quillon::StateOf<StableHeight> {
 public:
  void didUpdateView(const quillon::View&) override {
    // A height held during one `growOnly` period must not carry over into the next.
    if (!view().growOnly && floor_ != 0) floor_ = 0;
  }
  // A measurement may still be waiting for the end of the frame; its token is dead from here on,
  // so it leaves this state alone.
  void dispose() override { alive_.end(); }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const double minimum = view().growOnly ? floor_ : 0;
    // The minimum falls on this Align rather than on the child, which can therefore stay shorter
    // than the floor.
    auto aligned =
        quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), view().child, std::nullopt, 1.0);
    auto boxed = quillon::makeView<quillon::ConstrainedBox>(
        quillon::BoxConstraints{0, quillon::kInfinity, minimum, quillon::kInfinity}, aligned);
    const base::LifetimeToken alive = alive_.token();
    auto measured = std::make_shared<MeasureSize>(boxed, [this, alive](quillon::Size size) {
      if (alive.alive()) measured_(size.height);
    });
    auto animated = std::make_shared<quillon::AnimatedSize>(measured);
    animated->duration = std::chrono::milliseconds(160);
    animated->curve = quillon::curveRef(quillon::CurveKind::easeOut);
    animated->alignment = quillon::Alignment::topCenter();
    return animated;
  }

 private:
  void measured_(double height) {
    // With a floor of 100, a height of 100.4 is ignored and 101 becomes the new floor. The rebuild
    // that follows measures 101 again, which is within the half pixel, so the cycle of measuring
    // and rebuilding ends.
    if (!mounted() || !view().growOnly || height <= floor_ + 0.5) return;
    setState([this, height] { floor_ = height; });
  }

  double floor_ = 0;
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> StableHeight::createState() const {
  return std::make_unique<StableHeightState>();
}

}  // namespace tovik::agent_chat
