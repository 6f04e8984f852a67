/*
 * Draws two switch styles with one painter and gives them the same input handling. Each build
 * resolves its colours and sizes into a SwitchLook, then switchFrame wraps that in a control with
 * tap, activate and drag handlers. The look and the value are copied into closures, so nothing
 * changes on screen until the owner reacts to onChanged and builds again. Without onChanged the
 * control is still drawn but has no handlers.
 */
#include "quillon/selection/switch.h"

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "quillon/selection/control_colors.h"
#include "quillon/selection/control_frame.h"
#include "quillon/theme/theme.h"

namespace quillon {
namespace {

// Colours arrive already resolved for the current value and enabled state. Note that track is the
// size of the track, while track_ is its colour.
struct SwitchLook {
  bool value = false;
  bool enabled = true;
  Size track;
  double onThumbRadius = 0, offThumbRadius = 0;
  Color thumb, track_, border;
  Color hover = colors::transparent;
  Color focus = colors::transparent;
  // Drawn around the track while focused, instead of a state layer.
  std::optional<Color> focusRing;
  bool thumbShadow = false;
};

void paintSwitch(Canvas& canvas, Size size, const SwitchLook& look, const ControlInteraction& interaction) {
  const Rect track = Rect::fromCenter({size.width / 2, size.height / 2}, look.track.width, look.track.height);
  const double radius = look.track.height / 2;
  canvas.drawRRect(RRect::fromRectAndRadius(track, Radius::circular(radius)), Paint::fill(look.track_));
  if (!look.border.isTransparent()) {
    // A stroke is centred on its path, so a border 2 wide needs the path 1 inside each edge. A 52
    // by 32 track gets a 50 by 30 path, and the border ends flush with the track.
    const Rect inner = Rect::fromCenter(track.center(), track.width() - 2, track.height() - 2);
    canvas.drawRRect(RRect::fromRectAndRadius(inner, Radius::circular(radius - 1)), Paint::stroke(look.border, 2));
  }
  if (look.enabled && interaction.focused && look.focusRing) {
    // Half of the extra 3.5 falls on each side, which puts the inner edge of the 3.5 wide stroke
    // on the track's edge. Around a 51 by 31 track the ring reaches 58 by 38, just inside the 59
    // by 39 control.
    const Rect ring = Rect::fromCenter(track.center(), track.width() + 3.5, track.height() + 3.5);
    canvas.drawRRect(RRect::fromRectAndRadius(ring, Radius::circular(ring.height() / 2)), Paint::stroke(*look.focusRing, 3.5));
  }
  // The thumb shares its centre with the rounded end of the track. In a 60 wide control with a 52
  // by 32 track that is x = 20 when off and x = 40 when on.
  const Offset thumb{look.value ? track.right - radius : track.left + radius, track.center().dy};
  if (look.enabled) {
    paintInteractionLayer(canvas, thumb, 20, interaction.hovered || interaction.pressed, interaction.focused, look.hover,
                          look.focus);
  }
  // While pressed, an off thumb takes the on size, so the material switch grows from 8 to 12.
  const double thumbRadius = look.value || interaction.pressed ? look.onThumbRadius : look.offThumbRadius;
  if (look.thumbShadow) {
    Paint shadow = Paint::fill(Color(0x26000000));
    shadow.maskBlurSigma = 2;
    canvas.drawCircle({thumb.dx, thumb.dy + 1.5}, thumbRadius, shadow);
  }
  canvas.drawCircle(thumb, thumbRadius, Paint::fill(look.thumb));
}

ViewRef switchFrame(Size size, SwitchLook look, const std::function<void(bool)>& onChanged) {
  auto frame = std::make_shared<ControlFrame>(size, [look](const ControlInteraction& interaction) {
    return std::make_shared<FunctionPainter>([look, interaction](Canvas& c, Size s) { paintSwitch(c, s, look, interaction); });
  });
  if (onChanged) {
    auto& control = *frame;
    // Captured once, so each report is the opposite of the value this frame was built with, not of
    // the last one reported.
    const bool value = look.value;
    control.onTap = [onChanged, value](Offset) { onChanged(!value); };
    control.onActivate = [onChanged, value] { onChanged(!value); };
    // A drag ends on the side it finishes over; only a change of side is reported.
    control.onHorizontalDrag = [onChanged, value, width = size.width](Offset local, ControlDragPhase phase) {
      if (phase != ControlDragPhase::end) return;
      // The midpoint is that of the whole control, and landing exactly on it counts as on: in a 60
      // wide control, 30 turns it on and 29 turns it off.
      const bool next = local.dx >= width / 2;
      if (next != value) onChanged(next);
    };
  }
  return frame;
}

}  // namespace

ViewRef Switch::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  SwitchLook look;
  look.value = value;
  look.enabled = static_cast<bool>(onChanged);
  look.track = {52, 32};
  look.onThumbRadius = 12;
  look.offThumbRadius = 8;
  // The disabled look uses theme colours only; the track and thumb colours set on the view are not
  // consulted.
  if (!look.enabled) {
    const Color muted = scheme.onSurface().withOpacity(0.12);
    look.track_ = value ? muted : scheme.surfaceContainerHighest().withOpacity(0.12);
    look.thumb = value ? scheme.surface() : disabledControlColor(scheme.onSurface());
    look.border = value ? colors::transparent : muted;
  } else if (value) {
    look.track_ = activeTrackColor.value_or(scheme.primary());
    look.thumb = activeThumbColor.value_or(scheme.onPrimary());
    look.border = colors::transparent;
  } else {
    look.track_ = inactiveTrackColor.value_or(scheme.surfaceContainerHighest());
    look.thumb = inactiveThumbColor.value_or(scheme.outline());
    look.border = scheme.outline();
  }
  // The fallback layers follow the value: primary when on, onSurface when off. A given hoverColor
  // or focusColor serves both states.
  const Color layer = value ? scheme.primary() : scheme.onSurface();
  look.hover = hoverColor.value_or(layer.withOpacity(0.08));
  look.focus = focusColor.value_or(layer.withOpacity(0.1));
  // The control is larger than its 52 by 32 track, which paintSwitch centres in it. Input
  // positions are relative to this larger box.
  return switchFrame({60, 48}, look, onChanged);
}

ViewRef CupertinoSwitch::build(BuildContext&) const {
  SwitchLook look;
  look.value = value;
  look.enabled = static_cast<bool>(onChanged);
  look.track = {51, 31};
  // Equal radii keep the thumb the same size when pressed. In a track 31 high they leave a gap of
  // 2 around it.
  look.onThumbRadius = look.offThumbRadius = 13.5;
  look.track_ = value ? activeTrackColor.value_or(Color(0xFF34C759)) : Color(0x28787880);
  // Scales the opacity the colour already has. The off track starts at about 0.16 and fades to
  // about 0.08; setting a flat 0.5 would make it stronger instead.
  if (!look.enabled) look.track_ = look.track_.withOpacity(look.track_.opacity() * 0.5);
  look.thumb = thumbColor.value_or(colors::white);
  look.border = colors::transparent;
  look.thumbShadow = true;
  // The ring takes the active colour even while the switch is off. Hover and focus stay
  // transparent, so the ring is the only sign of focus.
  look.focusRing = activeTrackColor.value_or(Color(0xFF34C759)).withOpacity(0.8);
  return switchFrame({59, 39}, look, onChanged);
}

}  // namespace quillon
