/*
 * Turns a checkbox's value, colours and shape into a painted control with tap and key handling.
 * Building resolves optional settings against the theme into one look value, which a painter
 * captures together with the current interaction. The control frame asks for a new painter when
 * the interaction changes and calls the handlers that report the next value.
 */
#include "quillon/selection/checkbox.h"

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "quillon/painting/vector_path.h"
#include "quillon/selection/control_colors.h"
#include "quillon/selection/control_frame.h"
#include "quillon/theme/theme.h"

namespace quillon {
namespace {

constexpr double kBoxSize = 18;
constexpr double kStrokeWidth = 2;

// Everything the painter needs, already resolved and held by value, so painting touches neither
// the view nor its build context.
struct CheckboxLook {
  std::optional<bool> value;
  bool enabled = true;
  Color fill, check, border, hover, focus;
  CheckboxShape shape;
  // Used only for the unchecked outline; a checked or dashed box is drawn as a fill without it.
  std::optional<BorderSide> side;
};

RRect outlineOf(const CheckboxShape& shape, const Rect& box) {
  // Half the width as radius makes the square a circle, for example 9 for the 18-wide box.
  if (shape.circle) return BorderRadius::circular(box.width() / 2).toRRect(box);
  return shape.borderRadius.toRRect(box);
}

void paintCheckbox(Canvas& canvas, Size size, const CheckboxLook& look, const ControlInteraction& interaction) {
  const Offset center{size.width / 2, size.height / 2};
  if (look.enabled) {
    paintInteractionLayer(canvas, center, 20, interaction.hovered || interaction.pressed, interaction.focused,
                          look.hover, look.focus);
  }
  // The box stays 18 wide whatever the size; density changes only the space around it.
  const Rect box = Rect::fromCenter(center, kBoxSize, kBoxSize);
  const RRect outline = outlineOf(look.shape, box);
  // An empty value differs from false, so the indeterminate state counts as on and gets the fill.
  const bool on = look.value != std::optional<bool>(false);
  if (!on) {
    const double width = look.side ? look.side->width : kStrokeWidth;
    const Color color = look.side ? look.side->color : look.border;
    // A stroke is centred on its path, so the path is inset by half the width on each side. With
    // width 2 the path is 16 wide and the stroke's outer edge meets the 18-wide box.
    const Rect inner = Rect::fromCenter(center, kBoxSize - width, kBoxSize - width);
    canvas.drawRRect(outlineOf(look.shape, inner), Paint::stroke(color, width));
    return;
  }
  canvas.drawRRect(outline, Paint::fill(look.fill));
  Paint mark = Paint::stroke(look.check, kStrokeWidth);
  mark.strokeCap = StrokeCap::round;
  mark.strokeJoin = StrokeJoin::round;
  if (!look.value) {
    canvas.drawLine({box.left + 4, center.dy}, {box.right - 4, center.dy}, mark);
    return;
  }
  // In a 40 by 40 control the box spans 11 to 29, and the mark runs from (15, 20.5) through (18.5,
  // 24) to (25.5, 16).
  Path path;
  path.moveTo(box.left + 4, center.dy + 0.5);
  path.lineTo(box.left + 7.5, center.dy + 4);
  path.lineTo(box.right - 3.5, center.dy - 4);
  canvas.drawPath(path, mark);
}

}  // namespace

std::optional<bool> Checkbox::nextValue() const {
  // Without tristate an empty value counts as false, so the next state is true.
  if (!tristate) return !value.value_or(false);
  if (value == std::optional<bool>(false)) return true;
  if (value == std::optional<bool>(true)) return std::nullopt;
  return false;
}

ViewRef Checkbox::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  CheckboxLook look;
  look.value = value;
  look.enabled = static_cast<bool>(onChanged);
  look.fill = look.enabled ? activeColor.value_or(scheme.primary()) : disabledControlColor(scheme.onSurface());
  look.check = checkColor.value_or(look.enabled ? scheme.onPrimary() : scheme.surface());
  look.border = look.enabled ? scheme.onSurfaceVariant() : disabledControlColor(scheme.onSurface());
  // An empty value takes the primary layer, matching its filled box.
  const Color layer = value.value_or(true) ? scheme.primary() : scheme.onSurface();
  look.hover = hoverColor.value_or(layer.withOpacity(0.08));
  look.focus = focusColor.value_or(layer.withOpacity(0.1));
  look.shape = shape.value_or(CheckboxShape{});
  look.side = side;
  auto frame = std::make_shared<ControlFrame>(materialControlSize(visualDensity.value_or(VisualDensity::standard())),
                                      [look](const ControlInteraction& interaction) {
                                        return std::make_shared<FunctionPainter>([look, interaction](Canvas& c, Size s) {
                                          paintCheckbox(c, s, look, interaction);
                                        });
                                      });
  if (onChanged) {
    // The next value is fixed when the view is built. The owner has to rebuild with the reported
    // value, or a second tap reports the same one again.
    frame->onTap = [changed = onChanged, next = nextValue()](Offset) { changed(next); };
    frame->onActivate = [changed = onChanged, next = nextValue()] { changed(next); };
  }
  return frame;
}

}  // namespace quillon
