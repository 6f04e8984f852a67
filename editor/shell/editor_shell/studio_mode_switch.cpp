/*
 * Builds the mode bar: a frame with two equal segments, then a round help button. The view keeps
 * no state of its own. `mode` decides which segment is filled, and taps only report through
 * onSelect and onHelp, so the highlight moves when the owner builds the view again with another
 * mode.
 */
#include "editor/shell/editor_shell/studio_mode_switch.h"

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

// Dark enough for its white label to read (4.5:1 and more).
constexpr std::uint32_t kDeveloperSegmentColor = 0xFFB85C00;

// Only the active segment has a fill; the other is transparent and shows the bar's surface.
// Expanded is the outermost layer because it has to be a direct child of the row, so the tooltip
// and the detector sit inside it.
quillon::ViewRef studioModeSegment(const std::string& text, const std::string& tooltip, bool active,
                                   std::uint32_t activeColor, std::uint32_t mutedColor, std::function<void()> onTap) {
  auto face = studio_style::box(
      quillon::makeView<quillon::Center>(studio_style::label(text, 12, active ? 0xFFFFFFFF : mutedColor, active)),
      {.fill = active ? activeColor : 0x00000000u, .radius = 6});
  auto detector = std::make_shared<quillon::GestureDetector>(face);
  // Makes the whole segment take taps, the transparent one included.
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = std::move(onTap);
  auto tip = std::make_shared<quillon::Tooltip>(tooltip, detector);
  tip->waitDuration = std::chrono::milliseconds(500);
  return quillon::makeView<quillon::Expanded>(tip);
}

}  // namespace

quillon::ViewRef StudioModeSwitch::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const auto& texts = editor_ui::EditorLocalizations::of(context);
  // The callbacks hold a copy of the function and not `this`, so they still work if this view
  // object has been replaced. onSelect must not be empty, since calling an empty std::function
  // throws.
  auto select = onSelect;
  quillon::ViewList segments = {
      studioModeSegment(texts.modeDesigner(), texts.modeDesignerTooltip(), mode == StudioMode::design,
                        colors.primaryPressed, colors.textMuted, [select] { select(StudioMode::design); }),
      studioModeSegment(texts.modeDeveloper(), texts.modeDeveloperTooltip(), mode == StudioMode::dev,
                        kDeveloperSegmentColor, colors.textMuted, [select] { select(StudioMode::dev); }),
  };
  auto frame = studio_style::box(quillon::makeView<quillon::Row>(segments),
                                 {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 8});
  frame->padding = quillon::EdgeInsets::all(2);
  frame->height = 32;

  // The radius of 13 is half the side of 26, which makes the box a circle.
  auto help = studio_style::box(quillon::makeView<quillon::Center>(studio_style::label("?", 13, colors.textMuted, true)),
                                {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 13});
  help->width = 26;
  help->height = 26;
  auto helpTap = std::make_shared<quillon::GestureDetector>(help);
  helpTap->onTap = onHelp;
  auto helpTip = std::make_shared<quillon::Tooltip>(texts.modeDesigner() + ": " + texts.modeDesignerTooltip() + "\n\n" +
                                                        texts.modeDeveloper() + ": " + texts.modeDeveloperTooltip(),
                                                    helpTap);

  quillon::FlexConfig row;
  row.spacing = 8;
  auto bar = studio_style::box(
      quillon::makeView<quillon::Row>(quillon::ViewList{quillon::makeView<quillon::Expanded>(frame), helpTip}, row),
      {.fill = colors.backgroundPage, .bottomLine = colors.borderSoft});
  // The vertical padding below takes 6 at the top and at the bottom: 44 - 12 = 32, the height of
  // the frame. Change the three together.
  bar->height = 44;
  // Narrow side margins: "Developer" keeps its whole word in a chat pane of under 200 pixels.
  bar->padding = quillon::EdgeInsets::symmetric(6, 6);
  return bar;
}

}  // namespace tovik::editor
