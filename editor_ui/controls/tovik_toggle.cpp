/*
 * Draws a switch from nested views, from the knob outwards: alignment, track, tap area, mouse
 * cursor and semantics. It keeps no state of its own, so a tap only reports the opposite value,
 * and the knob moves once the owner rebuilds it with that value.
 */
#include "editor_ui/controls/tovik_toggle.h"

#include <chrono>
#include <string>

#include "editor_ui/controls/tovik_control_style.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/semantics/semantics.h"
#include "quillon/transitions/animated_align.h"
#include "quillon/transitions/animation.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/mouse_region.h"

namespace tovik::editor_ui {

quillon::ViewRef TovikToggle::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  // Border and padding take 2 pixels on each side, so the default height of 15 leaves a knob of
  // 11, which travels 26 - 4 - 11 = 11 pixels.
  const double knob = height - 4;
  auto knobView = control_style::box(nullptr, {.fill = value ? 0xFFFFFFFFu : colors.textMuted,
                                               .radius = quillon::BorderRadius::circular(knob / 2)});
  knobView->width = knob;
  knobView->height = knob;
  // The key is the same for both values, so the knob can be found whichever side it is on.
  auto keyed = quillon::makeView<quillon::KeyedSubtree>(
      knobView, quillon::makeValueKey(std::string("tovik-toggle-knob")));
  auto slide = std::make_shared<quillon::AnimatedAlign>(
      value ? quillon::Alignment::centerRight() : quillon::Alignment::centerLeft(), keyed);
  slide->duration = std::chrono::milliseconds(120);
  slide->curve = quillon::curveRef(quillon::CurveKind::easeOut);
  // The one-pixel border sits inside the track; the knob keeps 2 pixels from the track's end.
  auto track = control_style::box(slide, {.fill = value ? colors.primary : colors.backgroundElevated,
                                          .outline = value ? colors.primary : colors.border,
                                          .radius = quillon::BorderRadius::circular(height / 2)});
  track->width = width;
  track->height = height;
  track->padding = quillon::EdgeInsets::all(1);
  auto tap = std::make_shared<quillon::GestureDetector>(track);
  tap->behavior = quillon::HitTestBehavior::opaque;
  // The closure holds copies and not `this`, so it does not depend on how long this view lives.
  auto changed = onChanged;
  const bool current = value;
  tap->onTap = [changed, current] {
    // An empty callback makes the tap do nothing.
    if (changed) changed(!current);
  };
  auto cursor = std::make_shared<quillon::MouseRegion>(tap);
  cursor->cursor = quillon::SystemMouseCursor::click;
  quillon::SemanticsProperties semantics;
  semantics.checked = value;  // reported as toggled
  return std::make_shared<quillon::Semantics>(semantics, cursor);
}

}  // namespace tovik::editor_ui
