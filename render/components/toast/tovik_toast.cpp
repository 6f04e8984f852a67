/*
 * Shows one short message at a time in the root overlay, replacing the toast on screen. show()
 * puts an entry into the overlay and remembers it weakly in a shared slot; the entry's layer then
 * runs by itself. Its state fades in, waits on a timer, fades out and finally calls the done
 * function, which clears the slot and removes the entry.
 */
#include "render/components/toast/tovik_toast.h"

#include <functional>
#include <memory>
#include <utility>

#include "base/loop/timer.h"
#include "quillon/animation/animation_controller.h"
#include "quillon/animation/curves.h"
#include "quillon/navigation/overlay.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/theme/theme_data.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/text_views.h"
#include "render/components/toast/toast_icon.h"

namespace tovik::render {
namespace {

// The overlay owns the entry; the toast only remembers which one is on screen.
std::weak_ptr<quillon::OverlayEntry>& currentToast() {
  static std::weak_ptr<quillon::OverlayEntry> entry;
  return entry;
}

class ToastLayer : public quillon::StatefulView {
 public:
  ToastLayer(std::string message, std::string icon, std::optional<std::string> iconFont,
             std::chrono::milliseconds duration, std::function<void()> onDone)
      : message(std::move(message)),
        icon(std::move(icon)),
        iconFont(std::move(iconFont)),
        duration(duration),
        onDone(std::move(onDone)) {}
  std::string message;
  std::string icon;
  std::optional<std::string> iconFont;
  std::chrono::milliseconds duration;
  // Called after the fade-out has ended; may be empty.
  std::function<void()> onDone;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikToastLayer"; }
};

class ToastLayerState : public quillon::StateOf<ToastLayer> {
 public:
  void initState() override {
    controller_ = std::make_unique<quillon::AnimationController>(
        quillon::WidgetsQuillonBinding::instance()->scheduler(), TovikToast::kFade);
    // A tick only asks for a rebuild; build() reads the opacity from the controller.
    tick_ = controller_->addListener([this] { setState(); });
    controller_->onStatusChanged = [this](quillon::AnimationStatus status) {
      // Being dismissed counts only once the timer has started the fade-out, so the controller's
      // resting state at zero cannot end the toast early.
      if (status == quillon::AnimationStatus::dismissed && fadingOut_ && view().onDone) {
        // The entry goes away in the done function; copy it before this state can be dropped.
        auto done = view().onDone;
        done();
      }
    };
    controller_->forward();
    // The wait starts together with the fade-in, so kFade is added to keep the toast fully visible
    // for the whole duration. With a duration of 0 it turns back as soon as the fade-in time is
    // over.
    timer_ = base::Timer(view().duration + TovikToast::kFade, [this] {
      if (!mounted()) return;
      // Set before reversing, so the flag already holds when the dismissal is reported.
      fadingOut_ = true;
      controller_->reverse();
    });
  }

  // The timer and the status handler both capture this state, so they are cut off first; the
  // handler is cleared before the stop so that stopping cannot trigger the done function.
  void dispose() override {
    timer_.cancel();
    controller_->onStatusChanged = nullptr;
    controller_->stop();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    using namespace quillon;
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const Color ink = scheme.onInverseSurface();
    ViewList row;
    if (!view().icon.empty()) {
      const TovikToastIcon glyph = tovikToastIcon(view().icon, view().iconFont);
      TextStyle iconStyle;
      iconStyle.color = ink;
      iconStyle.fontSize = 16;
      iconStyle.fontFamily = glyph.family;
      row.push_back(makeView<Text>(glyph.text, iconStyle));
      row.push_back(makeView<SizedBox>(8.0, std::nullopt));
    }
    TextStyle messageStyle;
    messageStyle.color = ink;
    messageStyle.fontSize = 13;
    // Flexible lets a long message give way to the width left in the row, while the minimum main
    // size keeps the box narrow for a short one.
    row.push_back(makeView<Flexible>(makeView<Text>(view().message, messageStyle)));
    FlexConfig config;
    config.mainAxisSize = MainAxisSize::min;

    BoxDecoration box;
    box.color = scheme.inverseSurface();
    box.borderRadius = BorderRadius::circular(10);
    box.boxShadow = {BoxShadow{Color(0x40000000), Offset{0, 8}, 24, 0}};
    ViewRef surface = makeView<Padding>(
        EdgeInsets::symmetric(24, 0),
        makeView<DecoratedBox>(box, makeView<Padding>(EdgeInsets::symmetric(16, 12), makeView<Row>(row, config))));
    auto material = std::make_shared<Material>(surface, MaterialType::transparency);

    const double opacity = curveFor(CurveKind::easeOut).transform(controller_->value());
    StackParentData position;
    position.left = 0;
    position.right = 0;
    position.bottom = 32;
    // Spans the overlay's width 32 above its bottom edge; since that strip is wider than the
    // visible box, pointers are ignored and reach what lies below.
    return makeView<Positioned>(position,
                                makeView<IgnorePointer>(makeView<Opacity>(opacity, makeView<Align>(Alignment::center(), material, std::nullopt, 1.0)), true));
  }

 private:
  std::unique_ptr<quillon::AnimationController> controller_;
  quillon::ListenerHandle tick_;
  base::Timer timer_;
  bool fadingOut_ = false;
};

std::unique_ptr<quillon::State> ToastLayer::createState() const { return std::make_unique<ToastLayerState>(); }

}  // namespace

// Without a root overlay nothing happens, and a toast already on screen stays.
void TovikToast::show(quillon::BuildContext& context, const std::string& message, std::chrono::milliseconds duration,
                      const std::string& icon, const std::optional<std::string>& iconFont) {
  quillon::OverlayState* overlay = quillon::Overlay::maybeOf(context, quillon::Overlay::Which::root);
  if (!overlay) return;
  // The slot is emptied before the old entry is removed, and that entry goes at once, without its
  // fade-out.
  if (auto previous = std::exchange(currentToast(), {}).lock(); previous && previous->mounted()) previous->remove();
  if (duration.count() < 0) duration = std::chrono::milliseconds(0);

  // Starts without a builder because of a circular need: the builder needs the layer, the layer
  // needs `onDone`, and `onDone` needs the entry.
  auto entry = std::make_shared<quillon::OverlayEntry>(nullptr);
  std::weak_ptr<quillon::OverlayEntry> weak = entry;
  // Captured weakly because the entry owns its builder, which owns the layer and with it this
  // function; a shared pointer would close the ring and keep the entry alive for good.
  auto onDone = [weak] {
    auto self = weak.lock();
    if (!self) return;
    // A newer toast may hold the slot by now, and it must not be cleared on behalf of an older
    // one.
    if (currentToast().lock() == self) currentToast().reset();
    if (self->mounted()) self->remove();
  };
  auto layer = std::make_shared<ToastLayer>(message, icon, iconFont, duration, onDone);
  // A stack of its own, so that the layer is placed by its position whatever the overlay does
  // with the entries it stacks.
  entry->builder = [layer](quillon::Element&) -> quillon::ViewRef {
    return quillon::makeView<quillon::Stack>(quillon::ViewList{layer}, quillon::AlignmentDirectional::topStart(),
                                             quillon::StackFit::expand);
  };
  currentToast() = entry;
  overlay->insert(entry);
}

// A toast that is fading out still counts, as its entry is removed only when the fade ends.
bool TovikToast::showing() {
  auto entry = currentToast().lock();
  return entry && entry->mounted();
}

}  // namespace tovik::render
