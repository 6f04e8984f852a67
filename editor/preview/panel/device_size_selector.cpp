/*
 * Builds the bar on which a preview device is picked: a cycle button, a dropdown menu and, where
 * the device has two sides to swap, an orientation button. The view keeps no selection of its own.
 * A tap or menu choice goes out through one of two callbacks, and the bar shows the result once
 * the parent builds it again with the new preset or orientation. Menu items carry the preset's
 * name, which is turned back into a table entry when one is chosen.
 */
#include "editor/preview/panel/device_size_selector.h"

#include "editor/edit_canvas/preview_panel_colors.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/material/popup_menu.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

quillon::ViewRef selectorText(const std::string& text, quillon::Color color, double size = 12,
                              std::optional<quillon::FontWeight> weight = std::nullopt) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = color;
  if (weight) style.fontWeight = *weight;
  auto view = std::make_shared<quillon::Text>(text, style);
  // One line with an ellipsis lets a long label shrink inside the Flexible parts of the bar
  // instead of wrapping and making it taller.
  view->maxLines = 1;
  view->overflow = quillon::TextOverflow::ellipsis;
  return view;
}

quillon::ViewRef selectorTappable(quillon::ViewRef child, std::function<void()> onTap) {
  auto gesture = std::make_shared<quillon::GestureDetector>(std::move(child));
  gesture->behavior = quillon::HitTestBehavior::opaque;
  gesture->onTap = std::move(onTap);
  return gesture;
}

}  // namespace

quillon::ViewRef DeviceSizeSelector::build(quillon::BuildContext& context) const {
  const project::TovikColors& colors = previewPanelColors(context);
  const auto texts = editor_ui::editorLocalizationsOrEnglish(context);
  const quillon::Color text = previewColor(colors.textPrimary);

  auto cycle = std::make_shared<quillon::Tooltip>(texts->deviceCycleNext(),
                                                  selectorTappable(selectorText("\u21bb", text, 13), [this] {
                                                    // The callback is read through `this` at the moment
                                                    // of the tap, so it can be assigned after
                                                    // construction, and an unset one makes the tap do
                                                    // nothing. This view must stay alive as long as the
                                                    // gesture can fire.
                                                    if (onPresetChanged)
                                                      onPresetChanged(nextDevicePreset(preset));
                                                  }));

  // The builder captures copies, the colours included although `colors` is a reference here. It
  // can therefore run after `build` has returned without depending on this view or the context.
  auto menu = std::make_shared<quillon::PopupMenuButton>([current = preset, texts, colors] {
    std::vector<quillon::PopupMenuItem> items;
    for (const DevicePresetMenuEntry& entry : devicePresetMenuEntries(current, *texts)) {
      switch (entry.kind) {
        case DevicePresetMenuEntry::Kind::divider:
          // Dividers and headers carry an empty value. Were one of them ever passed to
          // `onSelected`, the cast there would give null and nothing would change.
          items.push_back({std::any(), quillon::makeView<quillon::ColoredBox>(previewColor(colors.border)), 1, false});
          break;
        case DevicePresetMenuEntry::Kind::header:
          items.push_back({std::any(),
                           selectorText(entry.label, previewColor(colors.textMuted), 11, quillon::FontWeight{600}), 24,
                           false});
          break;
        case DevicePresetMenuEntry::Kind::item:
          // The value must hold exactly a std::string, since `onSelected` casts to that type and
          // ignores anything else. The box of width 14 is there for unchecked items too, so that
          // the labels line up whether or not they have a check mark.
          items.push_back({std::any(entry.preset->name),
                           quillon::makeView<quillon::Row>(quillon::ViewList{
                               quillon::makeView<quillon::SizedBox>(
                                   14.0, std::nullopt,
                                   entry.checked ? selectorText("\u2713", previewColor(colors.primary)) : nullptr),
                               quillon::makeView<quillon::SizedBox>(8.0, std::nullopt),
                               selectorText(entry.label, previewColor(colors.textPrimary))}),
                           32, true});
          break;
      }
    }
    return items;
  });
  menu->onSelected = [this](const std::any& value) {
    // The pointer form of any_cast gives null on another type instead of throwing. The name is
    // then looked up, so the callback receives the table's own preset and not a copy made for the
    // menu.
    if (const auto* name = std::any_cast<std::string>(&value); name && onPresetChanged)
      onPresetChanged(presetByName(*name));
  };
  menu->position = quillon::PopupMenuPosition::under;
  menu->padding = quillon::EdgeInsets::zero();
  // The label sits in a Flexible and the arrow does not, so in a narrow panel the label gives way
  // and the arrow keeps its width.
  menu->child = quillon::makeView<quillon::Row>(
      quillon::ViewList{quillon::makeView<quillon::Flexible>(selectorText(preset.displayLabel(), text)),
                        selectorText(" \u25be", previewColor(colors.textMuted))},
      [] {
        quillon::FlexConfig config;
        config.mainAxisSize = quillon::MainAxisSize::min;
        return config;
      }());

  quillon::BoxDecoration box;
  box.color = previewColor(colors.backgroundSurface);
  box.border = quillon::Border::all({previewColor(colors.border), 1});
  box.borderRadius = quillon::BorderRadius::circular(6);
  quillon::FlexConfig tight;
  tight.mainAxisSize = quillon::MainAxisSize::min;
  quillon::ViewRef dropdown = quillon::makeView<quillon::DecoratedBox>(
      box, quillon::makeView<quillon::Padding>(
               quillon::EdgeInsets::symmetric(6, 3),
               quillon::makeView<quillon::Row>(
                   quillon::ViewList{cycle, quillon::makeView<quillon::SizedBox>(6.0, std::nullopt),
                                     quillon::makeView<quillon::Flexible>(menu)},
                   tight)));

  quillon::ViewList parts{quillon::makeView<quillon::Flexible>(dropdown)};
  // Responsive and Custom have no stored sides to swap, `getSize` gives none for them, and so they
  // get no toggle.
  if (preset.hasFixedSize()) {
    // The tooltip names the orientation a tap leads to, while the glyph below shows the present
    // one: in landscape the tip says portrait beside a wide rectangle.
    const std::string tip = landscape ? texts->devicePortrait() : texts->deviceLandscape();
    parts.push_back(quillon::makeView<quillon::SizedBox>(4.0, std::nullopt));
    parts.push_back(std::make_shared<quillon::Tooltip>(
        tip, selectorTappable(selectorText(landscape ? "\u25ad" : "\u25af", text, 14), [this] {
          // Reports the opposite value and leaves `landscape` as it is; the button changes when
          // the parent rebuilds the bar.
          if (onLandscapeChanged) onLandscapeChanged(!landscape);
        })));
  }
  return quillon::makeView<quillon::Row>(parts, tight);
}

}  // namespace tovik::editor
