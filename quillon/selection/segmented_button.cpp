/*
 * Lays out segments as a row of pressable cells inside one rounded border and reports the
 * selection a tap would lead to. Each cell's colours and its next selection are worked out during
 * the build and captured by value, so the cell can redraw itself on hover or press without
 * building the whole button again. The selection belongs to the owner, who has to rebuild the
 * button with the reported list.
 */
#include "quillon/selection/segmented_button.h"

#include <algorithm>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "quillon/painting/vector_path.h"
#include "quillon/selection/control_frame.h"
#include "quillon/selection/pressable.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

ViewRef checkMark(Color color) {
  auto painter = std::make_shared<FunctionPainter>([color](Canvas& canvas, Size size) {
    Paint mark = Paint::stroke(color, 2);
    mark.strokeCap = StrokeCap::round;
    mark.strokeJoin = StrokeJoin::round;
    Path path;
    // The points are fractions of the size; at 18 by 18 the mark turns at about (7.6, 13.3).
    path.moveTo(size.width * 0.2, size.height * 0.52);
    path.lineTo(size.width * 0.42, size.height * 0.74);
    path.lineTo(size.width * 0.82, size.height * 0.3);
    canvas.drawPath(path, mark);
  });
  return makeView<CustomPaint>(painter, nullptr, Size{18, 18});
}

}  // namespace

bool SegmentedButton::isSelected(const std::string& value) const {
  return std::find(selected.begin(), selected.end(), value) != selected.end();
}

// Returns the full new selection, or nothing when the tap changes nothing. With multiple
// selection, ["b"] and a tap on "a" give ["b", "a"], so the order is that of tapping, not of the
// segments.
std::optional<std::vector<std::string>> SegmentedButton::selectionAfterTap(const std::string& value) const {
  if (!multiSelectionEnabled) {
    // The size test matters when several values are selected in single mode: tapping one of them
    // then reduces the list to that value.
    if (selected.size() == 1 && selected.front() == value) return std::nullopt;
    return std::vector<std::string>{value};
  }
  std::vector<std::string> next = selected;
  auto found = std::find(next.begin(), next.end(), value);
  if (found == next.end()) {
    next.push_back(value);
    return next;
  }
  // The value was found, so a size of one means it is the last one selected, and a tap cannot
  // empty the selection.
  if (next.size() == 1) return std::nullopt;
  next.erase(found);
  return next;
}

ViewRef SegmentedButton::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  const bool enabled = static_cast<bool>(onSelectionChanged);
  const BorderSide side = style.side.value_or(
      BorderSide{enabled ? scheme.outline() : scheme.onSurface().withOpacity(0.12), 1});
  const BorderRadius radius = style.borderRadius.value_or(BorderRadius::circular(20));
  const EdgeInsets padding = style.padding.value_or(EdgeInsets::symmetric(12, 0));

  ViewList children;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const ButtonSegment& segment = segments[i];
    const bool on = isSelected(segment.value);
    const SegmentedButtonStyle::Look& look = on ? style.selected : style.unselected;
    const Color background = look.backgroundColor.value_or(on ? scheme.secondaryContainer() : colors::transparent);
    Color foreground = look.foregroundColor.value_or(on ? scheme.onSecondaryContainer() : scheme.onSurface());
    // Overrides a foreground from the style too, so disabled text is faded in either state.
    if (!enabled) foreground = scheme.onSurface().withOpacity(0.38);
    const ViewRef label = segment.label ? segment.label : SizedBox::shrink();
    const bool icon = on && showSelectedIcon;
    TextStyle text = style.textStyle.value_or(TextStyle{});
    text.color = foreground;
    // Captures copies of the locals, since the cell calls it again on later interaction changes,
    // after this loop has ended.
    auto builder = [=](const ControlInteraction& interaction) -> ViewRef {
      BoxDecoration decoration;
      Color fill = background;
      if (enabled && (interaction.hovered || interaction.pressed)) {
        // Press wins over hover with 0.1 against 0.08. Blending over the background keeps the
        // selected colour visible beneath the tint.
        fill = foreground.withOpacity(interaction.pressed ? 0.1 : 0.08).alphaBlendOver(background);
      }
      decoration.color = fill;
      // Only segments after the first draw a divider, so three segments have two.
      if (i > 0) decoration.border = Border{BorderSide::none(), BorderSide::none(), BorderSide::none(), side};
      ViewList content;
      if (icon) {
        content.push_back(checkMark(foreground));
        content.push_back(makeView<SizedBox>(8.0, std::nullopt));
      }
      IconThemeData icons;
      icons.color = foreground;
      content.push_back(makeView<DefaultTextStyle>(text, makeView<IconTheme>(icons, label)));
      FlexConfig row;
      row.mainAxisAlignment = MainAxisAlignment::center;
      auto inner = makeView<Padding>(padding, makeView<Row>(content, row));
      // The minimums of 48 and 40 have no upper limit, so longer labels can widen the cell.
      return makeView<DecoratedBox>(decoration,
                                    makeView<ConstrainedBox>(BoxConstraints{48, kInfinity, 40, kInfinity}, inner));
    };
    std::function<void()> tap;
    if (enabled) {
      auto next = selectionAfterTap(segment.value);
      if (next) tap = [changed = onSelectionChanged, chosen = *next] { changed(chosen); };
      else tap = [] {};
    }
    children.push_back(makeView<Pressable>(builder, tap));
  }
  FlexConfig row;
  row.mainAxisSize = MainAxisSize::min;
  // The cells' fills are rectangular, so the row is clipped to the rounded outline.
  auto clipped = makeView<ClipRRect>(radius, makeView<Row>(children, row));
  BoxDecoration frame;
  frame.border = Border::all(side);
  frame.borderRadius = radius;
  // Drawn in the foreground so that the cells' fills cannot cover the outer border.
  return makeView<DecoratedBox>(frame, clipped, DecorationPosition::foreground);
}

}  // namespace quillon
