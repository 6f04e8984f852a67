/*
 * Lays out a row of pressable buttons inside one rounded outline. Colours that depend on selection
 * are resolved once per button during build, while the background is chosen again from the current
 * interaction each time a button's builder runs. Selection belongs to the owner: a press only
 * passes the index to onPressed, and the row changes when it is built with new flags.
 */
#include "quillon/selection/toggle_buttons.h"

#include <algorithm>

#include "quillon/painting/box_decoration.h"
#include "quillon/selection/pressable.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {

ViewRef ToggleButtons::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  const bool enabled = static_cast<bool>(onPressed);
  // Negative widths and radii are treated as 0.
  const double width = std::max(0.0, borderWidth.value_or(1));
  const double radius = std::max(0.0, borderRadius.value_or(0));
  const Color outline = enabled ? borderColor.value_or(scheme.onSurface().withOpacity(0.12))
                                : disabledBorderColor.value_or(scheme.onSurface().withOpacity(0.12));

  ViewList buttons;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const bool selected = selectedAt(i);
    // Disabled takes precedence over selected for the foreground, but the fill below ignores it,
    // so a disabled row still shows what is selected.
    const Color foreground = !enabled ? disabledColor.value_or(scheme.onSurface().withOpacity(0.38))
                             : selected ? selectedColor.value_or(scheme.primary())
                                        : color.value_or(scheme.onSurface().withOpacity(0.87));
    const Color fill = selected ? fillColor.value_or(scheme.primary().withOpacity(0.12)) : colors::transparent;
    // The fallback tints derive from the foreground, so they follow the selected and disabled
    // colours too.
    const Color hover = hoverColor.value_or(foreground.withOpacity(0.04));
    const Color focus = focusColor.value_or(foreground.withOpacity(0.12));
    const Color splash = splashColor.value_or(foreground.withOpacity(0.16));
    // selectedBorderColor affects only the divider in front of a selected button; the outer frame
    // always uses the outline colour.
    const BorderSide divider{selected && selectedBorderColor ? *selectedBorderColor : outline, width};
    ViewRef child = children[i];
    // Captures by copy because it is called after this loop iteration has ended.
    auto builder = [=](const ControlInteraction& interaction) -> ViewRef {
      BoxDecoration decoration;
      Color background = fill;
      // Pressed wins over hovered, and hovered over focused. Blending over the fill keeps a
      // selected button recognisable under each tint.
      if (enabled && interaction.pressed) background = splash.alphaBlendOver(fill);
      else if (enabled && interaction.hovered) background = hover.alphaBlendOver(fill);
      else if (enabled && interaction.focused) background = focus.alphaBlendOver(fill);
      decoration.color = background;
      // The first button needs no divider, as the frame already draws that edge.
      if (i > 0) decoration.border = Border{BorderSide::none(), BorderSide::none(), BorderSide::none(), divider};
      TextStyle style;
      style.color = foreground;
      IconThemeData icons;
      icons.color = foreground;
      auto content = makeView<DefaultTextStyle>(style, makeView<IconTheme>(icons, makeView<Center>(child)));
      auto padded = makeView<Padding>(EdgeInsets::symmetric(12, 0), content);
      // Each button is at least 48 in both directions and grows with its content.
      return makeView<DecoratedBox>(decoration,
                                    makeView<ConstrainedBox>(BoxConstraints{48, kInfinity, 48, kInfinity}, padded));
    };
    std::function<void()> tap;
    // Without onPressed the tap stays empty. The callback is copied, so it does not depend on this
    // view staying alive.
    if (enabled) tap = [pressed = onPressed, index = static_cast<int>(i)] { pressed(index); };
    buttons.push_back(makeView<Pressable>(builder, tap));
  }
  FlexConfig row;
  row.mainAxisSize = MainAxisSize::min;
  BoxDecoration frame;
  frame.border = Border::all(BorderSide{outline, width});
  frame.borderRadius = BorderRadius::circular(radius);
  // Clipping cuts the end buttons' backgrounds to the same radius as the frame.
  auto clipped = makeView<ClipRRect>(BorderRadius::circular(radius), makeView<Row>(buttons, row));
  // The frame is painted in front, since the button fills would otherwise cover it.
  return makeView<DecoratedBox>(frame, clipped, DecorationPosition::foreground);
}

}  // namespace quillon
