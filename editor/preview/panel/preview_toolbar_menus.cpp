/*
 * Builds the toolbar's source menu, locale menu and issues badge. Both menus get their button from
 * labelledMenu and their rows from menuEntry. Each row carries its value as a std::string inside
 * std::any, and onSelected unpacks that same type before calling back. The item builders and
 * handlers run after the building function has returned, so they capture copies, the palette
 * included.
 */
#include "editor/preview/panel/preview_toolbar_menus.h"

#include <any>
#include <cctype>
#include <utility>

#include "editor/edit_canvas/preview_panel_colors.h"
#include "project/design/tovik_colors.h"
#include "project/manifest/project_manifest.h"
#include "quillon/material/popup_menu.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

quillon::ViewRef menuText(const std::string& text, quillon::Color color, double size = 12) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = color;
  auto view = std::make_shared<quillon::Text>(text, style);
  // One line with an ellipsis, so a long configuration name cannot make a row taller.
  view->maxLines = 1;
  view->overflow = quillon::TextOverflow::ellipsis;
  return view;
}

// Takes the value as std::string on purpose: a const char* inside the any would not match the
// any_cast in onSelected, and the choice would be dropped. The 14 wide box is present with or
// without the check mark, which keeps the labels aligned.
quillon::PopupMenuItem menuEntry(std::string value, const std::string& label, bool current,
                                 const project::TovikColors& colors) {
  quillon::FlexConfig row;
  row.mainAxisSize = quillon::MainAxisSize::min;
  return {std::any(std::move(value)),
          quillon::makeView<quillon::Row>(
              quillon::ViewList{quillon::makeView<quillon::SizedBox>(
                                    14.0, std::nullopt,
                                    current ? menuText("\u2713", previewColor(colors.primary)) : nullptr),
                                quillon::makeView<quillon::SizedBox>(8.0, std::nullopt),
                                menuText(label, previewColor(colors.textPrimary))},
              row),
          32, true};
}

quillon::PopupMenuItem menuDivider(const project::TovikColors& colors) {
  // Holds an empty any, so the onSelected handlers would find no string in it.
  return {std::any(), quillon::makeView<quillon::ColoredBox>(previewColor(colors.border)), 1, false};
}

// A menu button labelled `label` with a small arrow, opening under itself.
std::shared_ptr<quillon::PopupMenuButton> labelledMenu(quillon::PopupMenuButton::ItemBuilder items,
                                                       const std::string& label, const std::string& tooltip,
                                                       const project::TovikColors& colors) {
  auto menu = std::make_shared<quillon::PopupMenuButton>(std::move(items));
  menu->tooltip = tooltip;
  menu->position = quillon::PopupMenuPosition::under;
  menu->padding = quillon::EdgeInsets::symmetric(4, 2);
  quillon::FlexConfig row;
  // Keeps the button as wide as its label and arrow.
  row.mainAxisSize = quillon::MainAxisSize::min;
  menu->child = quillon::makeView<quillon::Row>(
      quillon::ViewList{menuText(label, previewColor(colors.textPrimary)),
                        menuText(" \u25be", previewColor(colors.textMuted))},
      row);
  return menu;
}

std::string upperCase(std::string text) {
  // The cast matters because toupper is undefined for negative char values. It works byte by byte:
  // "pt-br" becomes "PT-BR".
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

quillon::ViewRef previewSourceMenu(const project::ProjectManifest& manifest, const std::optional<std::string>& current,
                                   const std::string& activeTabLabel, const std::string& tooltip,
                                   const project::TovikColors& colors,
                                   std::function<void(const std::optional<std::string>&)> onChosen) {
  // Copies names and finished labels out of the manifest, so the item builder does not depend on
  // the reference after this call.
  std::vector<std::pair<std::string, std::string>> configurations;
  for (const auto& configuration : manifest.configurations)
    configurations.emplace_back(configuration.name, configuration.name + "  \u00b7  " + configuration.target);
  auto menu = labelledMenu(
      [configurations, current, activeTabLabel, palette = colors] {
        // No current source means the active tab, so this row gets the check mark then.
        // kActiveTabSource stands in for "none", as a row's value has to be a string.
        std::vector<quillon::PopupMenuItem> items{menuEntry(kActiveTabSource, activeTabLabel, !current, palette),
                                                  menuDivider(palette)};
        // An unset current equals no name, so no configuration is checked while the active tab is
        // the source.
        for (const auto& [name, label] : configurations) items.push_back(menuEntry(name, label, current == name, palette));
        return items;
      },
      current.value_or(activeTabLabel), tooltip, colors);
  menu->onSelected = [onChosen = std::move(onChosen)](const std::any& value) {
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* name = std::any_cast<std::string>(&value);
    if (!name || !onChosen) return;
    onChosen(*name == kActiveTabSource ? std::nullopt : std::optional<std::string>(*name));
  };
  return menu;
}

quillon::ViewRef previewLocaleMenu(const std::vector<std::string>& codes, const std::string& shown,
                                   const std::string& tooltip, const project::TovikColors& colors,
                                   std::function<void(const std::string&)> onChosen) {
  auto menu = labelledMenu(
      [codes, shown, palette = colors] {
        std::vector<quillon::PopupMenuItem> items;
        // Only the label is in capitals; the value and the comparison use the code as given, so
        // choosing "EN" reports "en".
        for (const std::string& code : codes) items.push_back(menuEntry(code, upperCase(code), code == shown, palette));
        return items;
      },
      upperCase(shown), tooltip, colors);
  menu->onSelected = [onChosen = std::move(onChosen)](const std::any& value) {
    if (const auto* code = std::any_cast<std::string>(&value); code && onChosen) onChosen(*code);
  };
  return menu;
}

quillon::ViewRef previewIssuesBadge(int errors, int warnings, const std::string& tooltip,
                                    const project::TovikColors& colors, std::function<void()> onTap) {
  // Returns null when there is nothing to report, so the caller must check before placing the
  // badge.
  if (errors <= 0 && warnings <= 0) return nullptr;
  quillon::ViewList parts;
  if (errors > 0) parts.push_back(menuText("\u2715 " + std::to_string(errors), previewColor(colors.error), 11));
  // The gap appears only between two counts: 2 errors and no warnings give a single part.
  if (errors > 0 && warnings > 0) parts.push_back(quillon::makeView<quillon::SizedBox>(6.0, std::nullopt));
  if (warnings > 0) parts.push_back(menuText("\u26a0 " + std::to_string(warnings), previewColor(colors.warning), 11));
  // Errors decide the colours: 1 error with 5 warnings still looks like an error, while each count
  // keeps its own text colour.
  const bool failing = errors > 0;
  quillon::BoxDecoration look;
  look.color = previewColor(failing ? colors.errorSoft : colors.warningSoft);
  look.border = quillon::Border::all({previewColor(failing ? colors.error : colors.warning).withOpacity(0.4), 1});
  look.borderRadius = quillon::BorderRadius::circular(10);
  quillon::FlexConfig row;
  row.mainAxisSize = quillon::MainAxisSize::min;
  auto badge = quillon::makeView<quillon::DecoratedBox>(
      look, quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(7, 2),
                                                quillon::makeView<quillon::Row>(std::move(parts), row)));
  auto gesture = std::make_shared<quillon::GestureDetector>(badge, quillon::makeValueKey(std::string("preview-issues")));
  // Opaque, so taps on the padding and the gap count as well as those on the text.
  gesture->behavior = quillon::HitTestBehavior::opaque;
  gesture->onTap = std::move(onTap);
  return std::make_shared<quillon::Tooltip>(tooltip, gesture);
}

}  // namespace tovik::editor
