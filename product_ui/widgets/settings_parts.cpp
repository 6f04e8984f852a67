#include "product_ui/widgets/settings_parts.h"

#include "editor/shell/editor_shell/studio_shell_style.h"
#include "quillon/foundation/key.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"

namespace tovik::product_ui::settings_parts {
namespace style = editor::studio_style;

namespace {

quillon::FlexConfig stack(double spacing) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.mainAxisSize = quillon::MainAxisSize::min;
  return config;
}

quillon::FlexConfig line(double spacing) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  return config;
}

}  // namespace

quillon::ViewRef tapArea(quillon::ViewRef child, std::function<void()> onTap, const std::string& key) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(child), quillon::makeValueKey(key));
  detector->onTap = std::move(onTap);
  detector->behavior = quillon::HitTestBehavior::opaque;
  return detector;
}

quillon::ViewRef panelHead(const std::string& title, const std::string& subtitle, const TovikColors& colors) {
  return quillon::makeView<quillon::Column>(
      quillon::ViewList{style::label(title, 22, colors.textPrimary, true),
                        style::paragraph(subtitle, 13, colors.textMuted)},
      stack(6));
}

quillon::ViewRef cardBlock(quillon::ViewList children, const TovikColors& colors, double padding) {
  auto card = style::box(quillon::makeView<quillon::Column>(std::move(children), stack(0)),
                         {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 12});
  card->padding = quillon::EdgeInsets::all(padding);
  return card;
}

quillon::ViewRef blockTitle(const std::string& title, const std::string& subtitle, const std::string& icon,
                            const TovikColors& colors) {
  quillon::ViewList texts{style::label(title, 15, colors.textPrimary, true)};
  if (!subtitle.empty()) texts.push_back(style::paragraph(subtitle, 12, colors.textMuted));
  quillon::ViewList parts;
  if (!icon.empty()) parts.push_back(style::label(icon, 16, colors.primary));
  parts.push_back(
      quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(std::move(texts), stack(4))));
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 0, 0, 16),
                                             quillon::makeView<quillon::Row>(std::move(parts), line(10)));
}

quillon::ViewRef settingRow(const std::string& label, const std::string& description,
                            quillon::ViewRef trailing, const TovikColors& colors, bool first,
                            const std::string& key) {
  quillon::ViewList parts{quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
      quillon::ViewList{style::label(label, 14, colors.textPrimary, true),
                        style::paragraph(description, 12, colors.textMuted)},
      stack(4)))};
  if (trailing) parts.push_back(trailing);
  auto row = style::box(quillon::makeView<quillon::Row>(std::move(parts), line(12)),
                        first ? style::BoxLook{} : style::BoxLook{.topLine = colors.borderSoft});
  row->padding = quillon::EdgeInsets::fromLTRB(0, first ? 0 : 16, 0, 0);
  row->margin = quillon::EdgeInsets::fromLTRB(0, first ? 0 : 16, 0, 0);
  if (key.empty()) return row;
  return quillon::makeView<quillon::KeyedSubtree>(row, quillon::makeValueKey(key));
}

quillon::ViewRef secondaryButton(const std::string& label, const TovikColors& colors,
                                 std::function<void()> onTap, const std::string& key) {
  auto face = style::box(quillon::makeView<quillon::Center>(style::label(label, 12, colors.textPrimary)),
                         {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 8});
  face->height = 30;
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  return tapArea(quillon::makeView<quillon::Row>(quillon::ViewList{face},
                                                 [] {
                                                   quillon::FlexConfig config;
                                                   config.mainAxisSize = quillon::MainAxisSize::min;
                                                   return config;
                                                 }()),
                 std::move(onTap), key);
}

quillon::ViewRef filterTab(const std::string& label, bool selected, const TovikColors& colors,
                           std::function<void()> onTap, const std::string& key) {
  auto face =
      style::box(style::label(label, 12, selected ? colors.primary : colors.textSecondary, selected),
                 selected ? style::BoxLook{.fill = colors.primarySoft, .outline = colors.primary, .radius = 8}
                          : style::BoxLook{.outline = colors.borderSoft, .radius = 8});
  face->padding = quillon::EdgeInsets::symmetric(12, 6);
  return tapArea(face, std::move(onTap), key);
}

quillon::ViewRef taskAssignRow(const std::string& label, const std::string& model, const TovikColors& colors,
                               bool first) {
  auto row = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{quillon::makeView<quillon::Expanded>(style::label(label, 13, colors.textPrimary)),
                            style::label(model, 13, colors.textSecondary)},
          line(12)),
      first ? style::BoxLook{} : style::BoxLook{.topLine = colors.borderSoft});
  row->padding = quillon::EdgeInsets::symmetric(0, 10);
  return row;
}

quillon::ViewRef byokCta(const std::string& title, const std::string& subtitle, const TovikColors& colors) {
  auto card = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{style::label("⚿", 18, colors.primary),
                            quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                                quillon::ViewList{style::label(title, 14, colors.textPrimary, true),
                                                  style::label(subtitle, 12, colors.textMuted)},
                                stack(4))),
                            style::label("›", 18, colors.textMuted)},
          line(12)),
      {.fill = colors.primarySoft, .outline = colors.borderSoft, .radius = 12});
  card->padding = quillon::EdgeInsets::all(16);
  return tapArea(
      card, [] {}, "settingsByok");
}

}  // namespace tovik::product_ui::settings_parts
