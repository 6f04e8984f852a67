/*
 * Builds a push button whose colours depend on style, theme brightness and enabled state. The
 * state object keeps only pressed and focused flags; build derives the colours, then wraps the
 * child from the inside out in padding, text style, fill, focus ring, opacity, gesture detector
 * and focus. Touch and key callbacks either change a flag through setState, which leads back to
 * build, or run the view's handler. They read view() when they fire, so they use the view then in
 * effect.
 */
#include "quillon/cupertino/cupertino_button.h"

#include "quillon/focus/control_keys.h"
#include "quillon/theme/cupertino_dynamic_color.h"
#include "quillon/theme/cupertino_theme.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/focus/focus.h"

namespace quillon {
namespace {

// The system fills and label colour that disabled buttons use.
constexpr CupertinoDynamicColor kQuaternarySystemFill =
    CupertinoDynamicColor::withBrightness(Color(0x14747480), Color(0x2D767680));
constexpr CupertinoDynamicColor kTertiarySystemFill =
    CupertinoDynamicColor::withBrightness(Color(0x1F767680), Color(0x3D767680));
constexpr double kFocusRingWidth = 3.5;
constexpr CupertinoDynamicColor kTertiaryLabel =
    CupertinoDynamicColor::withBrightness(Color(0x4C3C3C43), Color(0x4CEBEBF5));

class CupertinoButtonState : public StateOf<CupertinoButton> {
 public:
  ViewRef build(BuildContext& context) override {
    const CupertinoButton& v = view();
    const bool enabled = v.enabled();
    // A button disabled in mid-press gets no tap-up callback from the new detector, so a stale
    // flag would leave it dimmed. Assigning directly is enough because this build already uses the
    // new values.
    if (!enabled) pressed_ = focused_ = false;
    const CupertinoThemeData::Resolved theme = CupertinoTheme::of(context);
    const Brightness brightness = theme.brightness;
    const Color primary = theme.primaryColor;

    // Empty means that no background box is built at all.
    std::optional<Color> fill;
    Color foreground = primary;
    switch (v.buttonStyle) {
      case CupertinoButtonStyle::plain:
        fill = v.color;
        // A disabled plain button gets a fill only if it was given a colour or a disabled colour;
        // otherwise it stays bare.
        if (!enabled && (v.color || v.disabledColor)) fill = v.disabledColor.value_or(kQuaternarySystemFill.resolve(brightness));
        // On a coloured background the label uses the contrasting colour, on none the primary
        // colour.
        foreground = v.foregroundColor.value_or(v.color ? theme.primaryContrastingColor : primary);
        break;
      case CupertinoButtonStyle::filled:
        // disabledColor is read only by the plain style; filled and tinted use the system fill
        // when disabled.
        fill = enabled ? v.color.value_or(primary) : kTertiarySystemFill.resolve(brightness);
        foreground = v.foregroundColor.value_or(theme.primaryContrastingColor);
        break;
      case CupertinoButtonStyle::tinted: {
        const Color base = v.color.value_or(primary);
        // The tint is the label's own base colour at low opacity, stronger in dark mode: 0.26
        // against 0.12.
        fill = enabled ? base.withOpacity(brightness == Brightness::dark ? 0.26 : 0.12)
                       : kTertiarySystemFill.resolve(brightness);
        foreground = v.foregroundColor.value_or(base);
        break;
      }
    }
    // Comes after the switch so that it overrides even an explicit foregroundColor.
    if (!enabled) foreground = kTertiaryLabel.resolve(brightness);

    // The factors of 1.0 size the box to the child instead of letting it expand to the space
    // available.
    ViewRef content = makeView<Align>(Alignment::center(), v.child, 1.0, 1.0);
    content = makeView<Padding>(v.effectivePadding(), content);
    content = makeView<IconTheme>(IconThemeData{foreground, 28.0, 1.0}, content);
    // Copies the theme's action style and replaces only its colour, so text and icons share the
    // same foreground.
    TextStyle text = theme.actionTextStyle;
    text.color = foreground;
    content = makeView<DefaultTextStyle>(text, content);
    if (fill) {
      BoxDecoration d;
      d.color = *fill;
      d.borderRadius = v.borderRadius;
      content = makeView<DecoratedBox>(d, content);
    }
    if (focused_) {
      // Drawn over the fill's edge, so it takes no room of its own.
      BoxDecoration ring;
      // Uses the primary colour and not the fill, so the ring looks the same in the three styles.
      ring.border = Border::all(BorderSide{primary.withOpacity(0.8), kFocusRingWidth});
      ring.borderRadius = v.borderRadius;
      content = makeView<DecoratedBox>(ring, content, DecorationPosition::foreground);
    }
    // Wraps fill, ring and content together, so pressing dims the button as a whole.
    content = makeView<Opacity>(pressed_ ? v.pressedOpacity : 1.0, content);
    content = makeView<ConstrainedBox>(BoxConstraints{v.minimumSize.width, kInfinity, v.minimumSize.height, kInfinity},
                                       content);
    auto detector = std::make_shared<GestureDetector>(content);
    detector->behavior = HitTestBehavior::opaque;
    // A disabled button keeps its detector but gets no callbacks.
    if (enabled) {
      detector->onTapDown = [this](const TapDetails&) { setPressed(true); };
      detector->onTapUp = [this](const TapDetails&) { setPressed(false); };
      // A cancelled tap ends the press without calling onPressed; without this the button would
      // stay dimmed.
      detector->onTapCancel = [this] { setPressed(false); };
      detector->onTap = [this] {
        if (view().onPressed) view().onPressed();
      };
    }
    auto focus = std::make_shared<Focus>(detector);
    focus->canRequestFocus = enabled;
    focus->debugLabel = "cupertino button";
    focus->onFocusChange = [this](bool focused) {
      // Gaining focus while disabled counts as unfocused, and setState runs only when the flag
      // really changes.
      focused = focused && view().enabled();
      if (focused_ != focused) setState([&] { focused_ = focused; });
    };
    focus->onKeyEvent = [this](FocusNode&, const KeyEvent& event) {
      // Returning ignored leaves keys other than activation, and those sent to a disabled button,
      // to other handlers.
      if (!view().enabled() || controlKeyOf(event) != ControlKey::activate) return KeyEventResult::ignored;
      view().onPressed();
      return KeyEventResult::handled;
    };
    return focus;
  }

 private:
  void setPressed(bool pressed) {
    // Repeated calls with the same value cause no rebuild.
    if (pressed_ == pressed) return;
    setState([&] { pressed_ = pressed; });
  }
  bool pressed_ = false;
  bool focused_ = false;
};

}  // namespace

EdgeInsets CupertinoButton::effectivePadding() const {
  if (padding) return *padding;
  // A plain button with a colour has a visible background and so gets the larger padding; only a
  // bare plain one falls back to 16 on all sides. An explicit padding has already won above.
  const bool backed = buttonStyle != CupertinoButtonStyle::plain || color;
  return backed ? EdgeInsets::symmetric(64, 14) : EdgeInsets::all(16);
}

std::unique_ptr<State> CupertinoButton::createState() const { return std::make_unique<CupertinoButtonState>(); }

}  // namespace quillon
