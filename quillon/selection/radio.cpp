/*
 * Builds a radio button as a control frame with a painter for the ring and dot and one choose
 * action for both taps and keys. Colours are resolved from the theme at build time and copied into
 * the painter.
 */
#include "quillon/selection/radio.h"

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "quillon/selection/control_colors.h"
#include "quillon/selection/control_frame.h"
#include "quillon/theme/theme.h"

namespace quillon {

ViewRef Radio::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  const bool enabled = static_cast<bool>(onChanged);
  // A disabled radio ignores activeColor and uses the same faded colour for both states.
  const Color on = enabled ? activeColor.value_or(scheme.primary()) : disabledControlColor(scheme.onSurface());
  const Color off = enabled ? scheme.onSurfaceVariant() : disabledControlColor(scheme.onSurface());
  const Color layer = selected ? scheme.primary() : scheme.onSurface();
  const Color hover = hoverColor.value_or(layer.withOpacity(0.08));
  const Color focus = focusColor.value_or(layer.withOpacity(0.1));
  // A local copy, so the lambdas below capture the value and not a pointer to this view.
  const bool chosen = selected;
  auto frame = std::make_shared<ControlFrame>(
      materialControlSize(visualDensity.value_or(VisualDensity::standard())),
      [=](const ControlInteraction& interaction) {
        return std::make_shared<FunctionPainter>([=](Canvas& canvas, Size size) {
          const Offset center{size.width / 2, size.height / 2};
          if (enabled) {
            paintInteractionLayer(canvas, center, 20, interaction.hovered || interaction.pressed, interaction.focused,
                                  hover, focus);
          }
          const Color color = chosen ? on : off;
          // The ring's stroke covers radii 8 to 10, leaving a gap of 3 around the dot of radius 5.
          canvas.drawCircle(center, 9, Paint::stroke(color, 2));
          if (chosen) canvas.drawCircle(center, 5, Paint::fill(color));
        });
      });
  if (enabled) {
    // Tapping a chosen radio that is not toggleable reports nothing, yet the frame still has its
    // handlers and so keeps its hover and focus feedback.
    auto choose = [changed = onChanged, chosen, toggleable = toggleable] {
      if (!chosen) {
        changed(true);
      } else if (toggleable) {
        changed(false);
      }
    };
    frame->onTap = [choose](Offset) { choose(); };
    frame->onActivate = choose;
  }
  return frame;
}

}  // namespace quillon
