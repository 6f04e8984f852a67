#include "product_ui/widgets/settings_page.h"

#include "editor/plugin/widgets/editor_shell/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/workspaces/workspaces_panel.h"
#include "product_ui/widgets/settings_panels.h"
#include "product_ui/widgets/settings_parts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"

namespace tovik::product_ui {
// Named: the unity build joins this file's helpers with other pages'.
namespace settings_page_parts {

namespace style = editor::studio_style;
using namespace settings_parts;

const char* tr(bool ru, const char* english, const char* russian) { return ru ? russian : english; }

quillon::FlexConfig column(double spacing) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.mainAxisSize = quillon::MainAxisSize::min;
  return config;
}

struct SectionLabel {
  SettingsSection section;
  const char* icon;
  const char* english;
  const char* russian;
};
constexpr SectionLabel kLabels[] = {
    {SettingsSection::account, "◉", "Account", "Аккаунт"},
    {SettingsSection::workspaces, "▣", "Workspaces", "Воркспейсы"},
    {SettingsSection::billing, "◈", "Billing", "Тариф и оплата"},
    {SettingsSection::models, "✦", "Models", "Модели"},
    {SettingsSection::brandKits, "◆", "Brand Kits", "Brand Kits"},
    {SettingsSection::notifications, "◔", "Notifications", "Уведомления"},
    {SettingsSection::api, "⌘", "API", "API"},
};

quillon::ViewRef navItem(const std::string& icon, const std::string& label, bool selected,
                         std::function<void()> onTap, const std::string& key, const TovikColors& colors) {
  quillon::FlexConfig row;
  row.spacing = 10;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  auto face = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{
              style::label(icon, 13, selected ? colors.primary : colors.textMuted),
              style::label(label, 13, selected ? colors.textPrimary : colors.textSecondary, selected)},
          row),
      selected ? style::BoxLook{.fill = colors.primarySoft, .radius = 8} : style::BoxLook{.radius = 8});
  face->padding = quillon::EdgeInsets::symmetric(12, 8);
  return tapArea(face, std::move(onTap), key);
}

quillon::ViewRef nav(const SettingsPageModel& model, const SettingsPageActions& actions,
                     const TovikColors& colors, bool ru) {
  quillon::ViewList items{style::label(tr(ru, "Settings", "Настройки"), 11, colors.textMuted, true)};
  for (const SectionLabel& label : kLabels)
    items.push_back(navItem(
        label.icon, tr(ru, label.english, label.russian), model.section == label.section,
        [switchTo = actions.switchSection, section = label.section] { switchTo(section); },
        std::string("settingsNav-") + settingsSectionName(label.section), colors));
  items.push_back(quillon::makeView<quillon::ColoredBox>(
      style::color(colors.borderSoft), quillon::makeView<quillon::SizedBox>(std::nullopt, 1.0)));
  items.push_back(
      style::label(tr(ru, "Account Actions", "Действия с аккаунтом"), 11, colors.textMuted, true));
  items.push_back(navItem(
      "⎋", tr(ru, "Sign out", "Выйти"), false, [] {}, "settingsNavSignOut", colors));
  return quillon::makeView<quillon::SizedBox>(
      200.0, std::nullopt, quillon::makeView<quillon::Column>(std::move(items), column(4)));
}

quillon::ViewRef placeholderPanel(const char* title, const char* subtitle, const std::string& button,
                                  const std::string& line, const TovikColors& colors, bool ru) {
  return quillon::makeView<quillon::Column>(
      quillon::ViewList{
          panelHead(title, subtitle, colors),
          quillon::makeView<quillon::Row>(quillon::ViewList{std::make_shared<editor_ui::TovikButton>(
                                              button, [] {}, editor_ui::TovikButtonVariant::secondary)},
                                          quillon::FlexConfig{}),
          cardBlock({blockTitle(tr(ru, "Section in development", "Раздел в разработке"), line, "◌", colors)},
                    colors)},
      column(20));
}

quillon::ViewRef panel(const SettingsPageModel& model, const SettingsPageActions& actions,
                       const TovikColors& colors, bool ru) {
  switch (model.section) {
    case SettingsSection::account:
      return std::make_shared<AccountSettingsPanel>(model.auth, model.signIn, model.platformName);
    case SettingsSection::workspaces:
      if (model.workspaces) return std::make_shared<WorkspacesPanel>(*model.workspaces);
      return quillon::SizedBox::shrink();
    case SettingsSection::billing:
      return style::label(tr(ru, "The interface did not load — check assets/editor_ui",
                             "Интерфейс не загрузился — проверьте assets/editor_ui"),
                          13, colors.textMuted);
    case SettingsSection::models:
      return std::make_shared<ModelsSettingsPanel>(actions.markDirty);
    case SettingsSection::brandKits:
      return placeholderPanel("Brand Kits", "Palettes, fonts and logos for generations.",
                              tr(ru, "Go to Brand Kits", "Перейти в Brand Kits"),
                              tr(ru, "Brand kits are managed in their own section.",
                                 "Бренд-киты настраиваются в собственном разделе."),
                              colors, ru);
    case SettingsSection::notifications:
      return std::make_shared<NotificationsSettingsPanel>("", actions.markDirty);
    case SettingsSection::api:
      return placeholderPanel("API", "Access keys and webhooks for integrations.",
                              tr(ru, "Create API key", "Создать API-ключ"),
                              tr(ru, "API keys and webhooks come in a later version.",
                                 "API-ключи и вебхуки появятся в следующей версии."),
                              colors, ru);
  }
  return quillon::SizedBox::shrink();
}

quillon::ViewRef saveBar(const SettingsPageActions& actions, const TovikColors& colors, bool ru) {
  quillon::FlexConfig row;
  row.spacing = 12;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  auto bar = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{
              quillon::makeView<quillon::Expanded>(style::label(
                  tr(ru, "Unsaved changes", "Есть несохранённые изменения"), 13, colors.textPrimary)),
              std::make_shared<editor_ui::TovikButton>(
                  tr(ru, "Cancel", "Отменить"), actions.clearDirty, editor_ui::TovikButtonVariant::ghost,
                  quillon::makeValueKey(std::string("settingsSaveBarCancel"))),
              std::make_shared<editor_ui::TovikButton>(
                  tr(ru, "Save", "Сохранить"), actions.clearDirty, editor_ui::TovikButtonVariant::primary,
                  quillon::makeValueKey(std::string("settingsSaveBarSave")))},
          row),
      {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 12});
  bar->padding = quillon::EdgeInsets::symmetric(16, 10);
  return quillon::makeView<quillon::KeyedSubtree>(bar, quillon::makeValueKey(std::string("settingsSaveBar")));
}

quillon::ViewRef page(quillon::BuildContext& context, const SettingsPageModel& model,
                      const SettingsPageActions& actions) {
  const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
  const bool ru = texts && texts->isRussian();
  // Keyed by section: a new section's panel starts from its given values.
  auto shown = quillon::makeView<quillon::KeyedSubtree>(
      panel(model, actions, colors, ru),
      quillon::makeValueKey(std::string("settingsPanel-") + settingsSectionName(model.section)));
  quillon::ViewList layers{quillon::makeView<quillon::SingleChildScrollView>(
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(32, 0, 32, 96), shown))};
  if (model.dirty) {
    quillon::StackParentData at;
    at.left = 32;
    at.right = 32;
    at.bottom = 24;
    layers.push_back(quillon::makeView<quillon::Positioned>(at, saveBar(actions, colors, ru)));
  }
  quillon::FlexConfig body;
  body.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  auto row = quillon::makeView<quillon::Row>(
      quillon::ViewList{
          nav(model, actions, colors, ru),
          quillon::makeView<quillon::SizedBox>(
              1.0, std::nullopt,
              quillon::makeView<quillon::ColoredBox>(style::color(colors.borderSoft), nullptr)),
          quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Stack>(std::move(layers)))},
      body);
  quillon::FlexConfig outer;
  outer.spacing = 24;
  outer.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::ColoredBox>(
      style::color(colors.backgroundPage),
      quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::all(32),
          quillon::makeView<quillon::Column>(
              quillon::ViewList{style::label(tr(ru, "Settings", "Настройки"), 24, colors.textPrimary, true),
                                quillon::makeView<quillon::Expanded>(row)},
              outer)));
}

}  // namespace settings_page_parts

const char* settingsSectionName(SettingsSection section) {
  switch (section) {
    case SettingsSection::account:
      return "account";
    case SettingsSection::workspaces:
      return "workspaces";
    case SettingsSection::billing:
      return "billing";
    case SettingsSection::models:
      return "models";
    case SettingsSection::brandKits:
      return "brandKits";
    case SettingsSection::notifications:
      return "notifications";
    case SettingsSection::api:
      return "api";
  }
  return "";
}

std::optional<SettingsSection> settingsSectionNamed(const std::string& name) {
  for (SettingsSection section : kSettingsSections)
    if (name == settingsSectionName(section)) return section;
  return std::nullopt;
}

quillon::ViewRef settingsPage(quillon::BuildContext& context, const SettingsPageModel& model,
                              const SettingsPageActions& actions) {
  return settings_page_parts::page(context, model, actions);
}

}  // namespace tovik::product_ui
