/*
 * Shows a message bar that takes itself out of view after a delay, a swipe or a press on the close
 * button. All three end in leave, which stops the timer and sets left_; from then on build returns
 * an empty box, and nothing here resets the flag. The timer is armed when the state starts and
 * again when the timing settings change. The owner isn't told that the bar has left.
 */
#include "quillon/material/snack_bar.h"

#include "base/loop/timer.h"
#include "quillon/material/icon_button.h"
#include "quillon/material/menu_glyph.h"
#include "quillon/material/text_button.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

class SnackBarState : public StateOf<SnackBar> {
 public:
  void initState() override { startTimer(); }

  void didUpdateView(const View& oldView) override {
    const auto& old = static_cast<const SnackBar&>(oldView);
    // Other changes, such as new content, leave the countdown running. A changed duration starts
    // it over: going from 4 to 10 seconds after 3 have passed makes the bar leave 13 seconds after
    // it appeared. With persist unset, gaining an action also lands here and stops the timer.
    if (old.duration != view().duration || old.persists() != view().persists()) startTimer();
  }

  // The timer's callback captures this, so it must not outlive the state.
  void dispose() override { timer_.cancel(); }

  ViewRef build(BuildContext& context) override {
    if (left_) return SizedBox::shrink();
    const SnackBar& bar = view();
    const ThemeData& theme = Theme::of(context);
    const ColorScheme& scheme = theme.colorScheme;
    const bool floating = bar.behavior.value_or(SnackBarBehavior::fixed) == SnackBarBehavior::floating;
    const Color onBar = scheme.color(ColorRole::onInverseSurface);

    ViewList row;
    TextStyle text = theme.textTheme.bodyMedium.merge(TextStyle{.color = onBar});
    // Takes the width the buttons leave, which pushes them to the trailing end.
    row.push_back(makeView<Expanded>(
        makeView<Padding>(EdgeInsets::symmetric(0.0, 14.0),
                          makeView<DefaultTextStyle>(text, bar.content ? bar.content : SizedBox::shrink()))));
    if (bar.action) row.push_back(actionButton(*bar.action, scheme));
    if (bar.showCloseIcon) row.push_back(closeButton(bar.closeIconColor.value_or(onBar)));

    const bool trailing = bar.action || bar.showCloseIcon;
    const EdgeInsets padding =
        bar.padding.value_or(EdgeInsets::fromLTRB(16.0, 0.0, trailing ? 8.0 : 16.0, 0.0));
    auto material = std::make_shared<Material>(makeView<Padding>(padding, makeView<Row>(row)));
    material->color = bar.backgroundColor.value_or(scheme.color(ColorRole::inverseSurface));
    // A negative elevation falls back to the default of 6; zero is kept and gives a flat bar.
    material->elevation = bar.elevation && *bar.elevation >= 0 ? *bar.elevation : SnackBar::kDefaultElevation;
    material->surfaceTintColor = colors::transparent;
    if (bar.shape)
      material->borderRadius = bar.shape->effectiveRadius();
    else if (floating)
      material->borderRadius = BorderRadius::circular(4.0);

    ViewRef shown = material;
    // A given width replaces the side margins, and a fixed bar ignores it.
    if (floating) {
      shown = bar.width ? makeView<Center>(makeView<SizedBox>(*bar.width, std::nullopt, shown))
                        : makeView<Padding>(EdgeInsets::fromLTRB(15.0, 5.0, 15.0, 10.0), shown);
    }
    const DismissDirection direction = bar.dismissDirection.value_or(DismissDirection::down);
    // Turns off swiping only; the timer and the close button still work.
    if (direction == DismissDirection::none) return shown;
    auto dismissible = std::make_shared<Dismissible>(dismissKey_, shown);
    dismissible->direction = direction;
    dismissible->onDismissed = [this](DismissDirection) { leave(); };
    return dismissible;
  }

 private:
  // Pressing the action runs its handler but doesn't call leave, so the bar stays until something
  // else removes it.
  ViewRef actionButton(const SnackBarAction& action, const ColorScheme& scheme) {
    auto button = std::make_shared<TextButton>(makeView<Text>(action.label));
    ButtonStyle style;
    style.foregroundColor = WidgetStateProperty<Color>::all(scheme.color(ColorRole::inversePrimary));
    button->style = style;
    // Always enabled: an action without a handler shows, and does nothing when pressed.
    button->onPressed = [onPressed = action.onPressed] {
      if (onPressed) onPressed();
    };
    return makeView<Padding>(EdgeInsets::fromLTRB(8.0, 0.0, 0.0, 0.0), button);
  }

  ViewRef closeButton(Color color) {
    auto glyph = std::make_shared<MenuGlyph>(MenuGlyphKind::close);
    glyph->color = color;
    auto button = std::make_shared<IconButton>(glyph);
    button->onPressed = [this] { leave(); };
    return button;
  }

  void startTimer() {
    timer_.cancel();
    // The old timer is already cancelled at this point, so a bar that has become persistent stops
    // counting down. Without an event loop there is nothing to run a timer on, and the bar stays.
    if (view().persists() || left_ || !base::EventLoop::currentOrNull()) return;
    // A negative duration counts as zero.
    const auto delay = std::max(FrameDuration{0}, view().duration);
    timer_ = base::Timer(std::chrono::duration_cast<base::Duration>(delay), [this] { leave(); });
  }

  void leave() {
    // Makes a second call harmless, for instance when the timer fires after the close button was
    // pressed.
    if (left_ || !mounted()) return;
    timer_.cancel();
    setState([this] { left_ = true; });
  }

  bool left_ = false;
  // Made once per state so that the Dismissible keeps its identity, and with it a drag in
  // progress, across rebuilds.
  KeyRef dismissKey_ = std::make_shared<UniqueKey>();
  base::Timer timer_;
};

}  // namespace

std::unique_ptr<State> SnackBar::createState() const { return std::make_unique<SnackBarState>(); }

}  // namespace quillon
