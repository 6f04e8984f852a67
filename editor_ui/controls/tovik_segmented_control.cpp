/*
 * Lays out equal-width tappable segments and marks the selected one with primary colours. It deals
 * in labels and indexes alone; the template control turns its options into these and maps a tapped
 * index back to a value.
 */
#include "editor_ui/controls/tovik_segmented_control.h"

#include "editor_ui/controls/tovik_control_style.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor_ui {

quillon::ViewRef tovikSegmentedRow(quillon::BuildContext& context, const std::vector<std::string>& labels,
                                   int selected, std::function<void(int)> onTap) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const quillon::Radius round = quillon::Radius::circular(4);
  quillon::ViewList segments;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // An index outside the labels, such as -1, matches no segment, so none is highlighted.
    const bool on = static_cast<int>(i) == selected;
    // Only the outer corners are rounded.
    quillon::BorderRadius corners;
    // A lone label passes both tests and gets all four corners rounded.
    if (i == 0) corners.topLeft = corners.bottomLeft = round;
    if (i + 1 == labels.size()) corners.topRight = corners.bottomRight = round;
    auto text = control_style::label(
        labels[i], control_style::textStyle(11, on ? colors.primary : colors.textMuted, 600));
    text->textAlign = quillon::TextAlign::center;
    auto face = control_style::box(quillon::makeView<quillon::Center>(text),
                                   {.fill = on ? colors.primarySoft : 0x00000000u,
                                    .outline = on ? colors.primary : colors.border,
                                    .radius = corners});
    face->height = 26;
    auto tap = std::make_shared<quillon::GestureDetector>(face);
    // Makes the whole segment take taps, including the space around the text where an unselected
    // fill is transparent.
    tap->behavior = quillon::HitTestBehavior::opaque;
    // The handler runs after this loop has ended, so it keeps its own copies of the index and of
    // onTap.
    const int index = static_cast<int>(i);
    tap->onTap = [onTap, index] {
      if (onTap) onTap(index);
    };
    segments.push_back(quillon::makeView<quillon::Expanded>(tap));
  }
  return quillon::makeView<quillon::Row>(segments);
}

}  // namespace tovik::editor_ui
