/*
 * Turns values into track positions and back, and draws two slider styles from one shared
 * description. Each build fills a SliderLook with colours and sizes and hands it to sliderView,
 * which completes it once layout has given a width, then attaches the painter and the input
 * handlers. Both painting and input go through the same SliderTrack, so a touch on the thumb's
 * centre means the value drawn there. Input only reports a new value through onChanged; the thumb
 * moves when the owner builds again with it.
 */
#include "quillon/selection/slider.h"

#include <algorithm>
#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "quillon/painting/paragraph.h"
#include "quillon/selection/control_colors.h"
#include "quillon/selection/control_frame.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_builder.h"

namespace quillon {

// With a range of 0 to 200, 50 gives 0.25 and 300 gives 1. NaN and both infinities give 0, so
// positive infinity is drawn at the start, not at the end.
double SliderTrack::fractionOf(double value) const {
  if (!usable() || !std::isfinite(value)) return 0;
  return std::clamp((value - min) / (max - min), 0.0, 1.0);
}

// With inset 24 and width 248 the thumb travels 200, so a fraction of 0.25 lands at x = 74. A
// track too narrow for its insets gives the inset itself.
double SliderTrack::xOf(double value) const { return inset + fractionOf(value) * std::max(0.0, width - 2 * inset); }

// Works on the fraction of the range and converts back at the end. Any direction that is not
// positive steps backwards.
double SliderTrack::stepFrom(double value, int direction, double share) const {
  if (!usable()) return value;
  const double unit = divisions && *divisions > 0 ? 1.0 / *divisions : share;
  // A value outside the range moves from the end its thumb is drawn at.
  double t = std::isfinite(value) ? std::clamp((value - min) / (max - min), 0.0, 1.0) : 0;
  // A value off the steps moves to the neighbouring step, not by a whole step from where it is.
  if (divisions && *divisions > 0) {
    // With 4 divisions over 0 to 1, 0.3 is 1.2 steps: up goes to step 2 (0.5), down to step 1
    // (0.25).
    const double steps = t * *divisions;
    // The small tolerance absorbs rounding error: 2.9999999999 steps count as 3, so a step up
    // reaches 4 instead of landing on 3 again.
    t = (direction > 0 ? std::floor(steps + 1e-9) + 1 : std::ceil(steps - 1e-9) - 1) / *divisions;
  } else {
    t += direction > 0 ? unit : -unit;
  }
  return min + std::clamp(t, 0.0, 1.0) * (max - min);
}

// The inverse of xOf, snapped to the divisions. With inset 24, width 248, range 0 to 1 and 4
// divisions, x = 114 gives 0.45, which is 1.8 steps, rounds to 2 and returns 0.5. The usable check
// also keeps the division below from meeting a zero or negative length.
double SliderTrack::valueAt(double x) const {
  if (!usable()) return min;
  double t = std::clamp((x - inset) / (width - 2 * inset), 0.0, 1.0);
  if (divisions && *divisions > 0) t = std::round(t * *divisions) / *divisions;
  return min + t * (max - min);
}

namespace {

constexpr double kDefaultWidth = 192;

// Everything the painter needs, copied by value into the closures so that it outlives the view
// that filled it. The builds leave track.width at 0 and enabled at its default, because sliderView
// sets both.
struct SliderLook {
  double value = 0;
  std::optional<double> secondary;
  SliderTrack track;
  bool enabled = true;
  double height = 0, trackHeight = 0, thumbRadius = 0;
  Color active, inactive, secondaryActive, thumb, overlay;
  // The share of the range one arrow key moves the value when there are no divisions.
  double keyStep = 0.05;
  bool thumbShadow = false;
  std::optional<std::string> label;
  Color labelColor, labelBackground;
  // Only controls the tick marks; snapping reads track.divisions. CupertinoSlider leaves this
  // unset, so it snaps without showing ticks.
  std::optional<int> divisions;
  Color tick;
};

// Layers are painted from the bottom up: the full track, the secondary part, the active part, then
// the ticks. The secondary part therefore shows only where it reaches past the value.
void paintTrack(Canvas& canvas, const SliderLook& look, double centerY) {
  const double left = look.track.inset, right = look.track.width - look.track.inset;
  const double x = look.track.xOf(look.value);
  const double h = look.trackHeight;
  const Radius r = Radius::circular(h / 2);
  canvas.drawRRect(RRect::fromRectAndRadius(Rect::fromLTRB(left, centerY - h / 2, right, centerY + h / 2), r),
                   Paint::fill(look.inactive));
  if (look.secondary) {
    const double sx = look.track.xOf(*look.secondary);
    canvas.drawRRect(RRect::fromRectAndRadius(Rect::fromLTRB(left, centerY - h / 2, sx, centerY + h / 2), r),
                     Paint::fill(look.secondaryActive));
  }
  canvas.drawRRect(RRect::fromRectAndRadius(Rect::fromLTRB(left, centerY - h / 2, x, centerY + h / 2), r),
                   Paint::fill(look.active));
  // Both ends get a tick, so 4 divisions draw 5 dots. Above 200 divisions none are drawn, though
  // the value still snaps.
  if (look.divisions && *look.divisions > 0 && *look.divisions <= 200 && look.track.usable()) {
    for (int i = 0; i <= *look.divisions; ++i) {
      const double tx = left + (right - left) * i / *look.divisions;
      canvas.drawCircle({tx, centerY}, 1, Paint::fill(look.tick));
    }
  }
}

// Requires look.label to be set; paintSlider checks that before calling.
void paintLabel(Canvas& canvas, const SliderLook& look, Offset thumb) {
  TextSpan span{*look.label, {}, {}};
  span.style.color = look.labelColor;
  span.style.fontSize = 12;
  Paragraph paragraph(span, ParagraphStyle{});
  // The very large width keeps the text from wrapping, so the bubble can be sized from its longest
  // line.
  paragraph.layout(1e6);
  const double w = paragraph.longestLine() + 16, h = paragraph.height() + 8;
  // Leaves a gap of 8 between thumb and bubble. In a control 48 high with a thumb radius of 10,
  // the bubble's lower edge is at y = 6, so it extends above the control's own box.
  const Rect bubble = Rect::fromCenter({thumb.dx, thumb.dy - look.thumbRadius - 8 - h / 2}, w, h);
  canvas.drawRRect(RRect::fromRectAndRadius(bubble, Radius::circular(h / 2)), Paint::fill(look.labelBackground));
  paragraph.paint(canvas, {bubble.left + 8, bubble.top + 4});
}

// The state layer and the shadow come before the thumb so that they lie beneath it. The label is
// painted last and only during a drag.
void paintSlider(Canvas& canvas, Size size, const SliderLook& look, const ControlInteraction& interaction) {
  const double centerY = size.height / 2;
  paintTrack(canvas, look, centerY);
  const Offset thumb{look.track.xOf(look.value), centerY};
  if (look.enabled && (interaction.hovered || interaction.dragging || interaction.pressed || interaction.focused)) {
    paintStateLayer(canvas, thumb, 20, look.overlay);
  }
  if (look.thumbShadow) {
    Paint shadow = Paint::fill(Color(0x26000000));
    shadow.maskBlurSigma = 2;
    canvas.drawCircle({thumb.dx, thumb.dy + 1.5}, look.thumbRadius, shadow);
  }
  canvas.drawCircle(thumb, look.thumbRadius, Paint::fill(look.thumb));
  if (look.label && look.enabled && interaction.dragging) paintLabel(canvas, look, thumb);
}

ViewRef sliderView(SliderLook base, std::function<void(double)> onChanged) {
  // The mapping between x and value depends on the width, which is known only at layout, so the
  // frame and its handlers are created here.
  return makeView<LayoutBuilder>([base, onChanged](BuildContext&, const BoxConstraints& constraints) -> ViewRef {
    SliderLook look = base;
    look.track.width = constraints.hasBoundedWidth() ? constraints.maxWidth : kDefaultWidth;
    // A callback alone is not enough: an empty range or a track without length also leaves the
    // handlers unset.
    look.enabled = onChanged && look.track.usable();
    auto frame = std::make_shared<ControlFrame>(Size{look.track.width, look.height}, [look](const ControlInteraction& i) {
      return std::make_shared<FunctionPainter>([look, i](Canvas& c, Size s) { paintSlider(c, s, look, i); });
    });
    if (look.enabled) {
      auto& control = *frame;
      const SliderTrack track = look.track;
      control.onTap = [onChanged, track](Offset local) { onChanged(track.valueAt(local.dx)); };
      // Reports in every drag phase without comparing values, so moving within one division can
      // report the same value repeatedly.
      control.onHorizontalDrag = [onChanged, track](Offset local, ControlDragPhase) { onChanged(track.valueAt(local.dx)); };
      control.onStep = [onChanged, track, value = look.value, step = look.keyStep](int direction) {
        // Steps from the value captured at build, so the owner must rebuild between presses for
        // them to add up. At an end of the range the clamped result equals the value and nothing
        // is reported.
        const double next = track.stepFrom(value, direction, step);
        if (next != value) onChanged(next);
      };
    }
    return frame;
  });
}

}  // namespace

ViewRef Slider::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  const bool enabled = static_cast<bool>(onChanged);
  SliderLook look;
  look.value = value;
  look.secondary = secondaryTrackValue;
  // The last two entries are the inset and the width still to be filled in. An inset of 24 leaves
  // room for the thumb's radius of 10 at both ends.
  look.track = {min, max, divisions, 24, 0};
  look.height = 48;
  look.trackHeight = 4;
  look.thumbRadius = 10;
  const Color disabled = disabledControlColor(scheme.onSurface());
  look.active = enabled ? activeColor.value_or(scheme.primary()) : disabled;
  look.inactive = enabled ? inactiveColor.value_or(scheme.surfaceContainerHighest()) : scheme.onSurface().withOpacity(0.12);
  look.secondaryActive = enabled ? secondaryActiveColor.value_or(scheme.primary().withOpacity(0.54)) : disabled;
  look.thumb = enabled ? thumbColor.value_or(scheme.primary()) : disabled;
  look.overlay = scheme.primary().withOpacity(0.12);
  look.label = label;
  look.labelColor = scheme.onPrimary();
  look.labelBackground = scheme.primary();
  look.divisions = divisions;
  look.tick = scheme.onPrimary().withOpacity(0.38);
  return sliderView(look, onChanged);
}

ViewRef CupertinoSlider::build(BuildContext&) const {
  SliderLook look;
  look.value = value;
  // The inset equals the thumb radius, so at the minimum the thumb's edge just touches the edge of
  // the control.
  look.track = {min, max, divisions, 14, 0};
  look.height = 44;
  look.trackHeight = 4;
  look.thumbRadius = 14;
  look.active = activeColor.value_or(Color(0xFF007AFF));
  if (!onChanged) look.active = look.active.withOpacity(0.5);
  look.inactive = Color(0xFFB5B5B5);
  look.thumb = thumbColor;
  // paintSlider still asks for a state layer on hover or focus; a transparent colour keeps it
  // invisible.
  look.overlay = colors::transparent;
  look.thumbShadow = true;
  return sliderView(look, onChanged);
}

}  // namespace quillon
