/*
 * Lays out the settings page: a title, a navigation column on the left, and the chosen section's
 * panel on the right with a save bar over it while there are unsaved changes. settingsPage hands
 * over to page, which takes colours and texts from the context and passes them down to the
 * builders. The section in the model decides both the highlighted row and the panel. These
 * functions keep no state: presses go out through the actions, and a change shows once the page is
 * built again with a changed model. The section names at the end serve the view keys and the
 * lookup by name.
 */
#include "product_ui/widgets/settings_page.h"

#include "base/text/case_mapping.h"
#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/settings_panels.h"
#include "product_ui/widgets/settings_parts.h"
#include "product_ui/workspaces/workspaces_panel.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {
// Named: the unity build joins this file's helpers with other pages'.
namespace settings_page_parts {

namespace style = editor::studio_style;
using namespace settings_parts;

// Shared by the navigation and the panels: children are stretched to the full width, while the
// column takes only the height they need. The panels depend on that, since page puts them in a
// scroll view.
quillon::FlexConfig column(double spacing) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.mainAxisSize = quillon::MainAxisSize::min;
  return config;
}

// Joins a section to its glyph and to the member function that gives its label, so nav can fetch
// the text in the language in force at each build.
struct SectionLabel {
  SettingsSection section;
  const char* icon;
  std::string (editor_ui::EditorLocalizations::*text)() const;
};
// The order here is the order of the navigation rows. A section left out still compiles but gets
// no row, so a new one needs an entry here, a case in panel and in settingsSectionName, and a
// place in kSettingsSections.
const SectionLabel kLabels[] = {
    {SettingsSection::account, "◉", &editor_ui::EditorLocalizations::toolbarAccount},
    {SettingsSection::workspaces, "▣", &editor_ui::EditorLocalizations::settingsNavWorkspaces},
    {SettingsSection::billing, "◈", &editor_ui::EditorLocalizations::settingsNavBilling},
    {SettingsSection::models, "✦", &editor_ui::EditorLocalizations::settingsModels},
    {SettingsSection::brandKits, "◆", &editor_ui::EditorLocalizations::settingsNavBrandKits},
    {SettingsSection::notifications, "◔", &editor_ui::EditorLocalizations::settingsNotifications},
    {SettingsSection::api, "⌘", &editor_ui::EditorLocalizations::settingsNavApi},
};

// The destructive tone is used for signing out, which is an action and not a section.
enum class NavTone { normal, destructive };

// Selected rows are filled and in the primary colour; a destructive row keeps the error colour
// whatever the selection.
quillon::ViewRef navItem(const std::string& icon, const std::string& label, bool selected,
                         std::function<void()> onTap, const std::string& key, const TovikColors& colors,
                         NavTone tone = NavTone::normal) {
  quillon::FlexConfig row;
  row.spacing = 10;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  const bool destructive = tone == NavTone::destructive;
  // Destructive is tested first and so wins over selected. Selection would still give such a row
  // the heavier label and the filled background.
  const std::uint32_t labelColour = destructive ? colors.error
                                    : selected  ? colors.primary
                                                : colors.textSecondary;
  const std::uint32_t iconColour = destructive ? colors.error : selected ? colors.primary : colors.textMuted;
  // The label gets a key of its own beside the row's: "settingsNav-billing" for the row gives
  // "settingsNav-billing-label" here.
  auto text = std::make_shared<quillon::Text>(
      label,
      quillon::TextStyle{.color = style::color(labelColour),
                         .fontSize = 13,
                         .fontWeight = selected ? quillon::FontWeight{600} : quillon::FontWeight{500}},
      quillon::makeValueKey(key + "-label"));
  text->maxLines = 1;
  text->overflow = quillon::TextOverflow::ellipsis;
  auto face = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{style::label(icon, 13, iconColour), quillon::makeView<quillon::Expanded>(text)},
          row),
      selected ? style::BoxLook{.fill = colors.backgroundActive, .radius = 8} : style::BoxLook{.radius = 8});
  // Only the sides are padded; the height comes from the fixed 40 below, so rows stay equally high
  // whether selected or not.
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  return tapArea(quillon::makeView<quillon::SizedBox>(std::nullopt, 40.0, face), std::move(onTap), key);
}

quillon::ViewRef nav(const SettingsPageModel& model, const SettingsPageActions& actions,
                     const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
  quillon::ViewList items{navGroup(t.settingsNavHeading(), colors)};
  // Each callback copies the action and its section, so it needs neither the loop variable nor the
  // actions object later. The action is called without a test for emptiness, so the caller has to
  // supply switchSection.
  for (const SectionLabel& label : kLabels)
    items.push_back(navItem(
        label.icon, (t.*label.text)(), model.section == label.section,
        [switchTo = actions.switchSection, section = label.section] { switchTo(section); },
        std::string("settingsNav-") + settingsSectionName(label.section), colors));
  // A dividing line: the box sets only its height of 1, and the width comes from the column's
  // stretch.
  items.push_back(quillon::makeView<quillon::ColoredBox>(
      style::color(colors.borderSoft), quillon::makeView<quillon::SizedBox>(std::nullopt, 1.0)));
  // This heading is put into capitals here, whereas the first one is passed on as the localisation
  // gives it.
  items.push_back(navGroup(base::toUpperCase(t.settingsAccountActions()), colors));
  // Never drawn as selected, because no section stands behind it; a press goes straight to signOut
  // and leaves the section alone.
  items.push_back(navItem("⎋", t.toolbarSignOut(), false, actions.signOut, "settingsNavSignOut", colors,
                          NavTone::destructive));
  return quillon::makeView<quillon::SizedBox>(
      200.0, std::nullopt, quillon::makeView<quillon::Column>(std::move(items), column(4)));
}

// A section still in development: its icon on a soft square, the title, the message and the action.
quillon::ViewRef placeholderCard(const std::string& icon, const std::string& title,
                                 const std::string& message, quillon::ViewRef action,
                                 const TovikColors& colors) {
  auto mark = style::box(style::label(icon, 20, colors.primary), {.fill = colors.primarySoft, .radius = 12});
  mark->width = 48;
  mark->height = 48;
  mark->alignment = quillon::Alignment::center();
  auto text = std::make_shared<quillon::Text>(
      message, quillon::TextStyle{.color = style::color(colors.textMuted), .fontSize = 13});
  // The column below centres the text's box as a whole; this centres the lines inside it when a
  // long message wraps.
  text->textAlign = quillon::TextAlign::center;
  quillon::FlexConfig centred;
  centred.spacing = 12;
  centred.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  centred.mainAxisSize = quillon::MainAxisSize::min;
  return cardBlock(
      {quillon::makeView<quillon::Column>(
          quillon::ViewList{mark, style::label(title, 15, colors.textPrimary, true), text, std::move(action)},
          centred)},
      colors, 64);
}

// The given title and subtitle form the head above the card, while the card's own title is the
// fixed "in development" text. The spacing of 20 matches the workspaces panel, so the content
// starts at the same distance below the head.
quillon::ViewRef placeholderPanel(const std::string& title, const std::string& subtitle,
                                  const std::string& icon, const std::string& message,
                                  quillon::ViewRef action, const TovikColors& colors,
                                  const editor_ui::EditorLocalizations& t) {
  return quillon::makeView<quillon::Column>(
      quillon::ViewList{
          panelHead(title, subtitle, colors),
          placeholderCard(icon, t.settingsSectionInDevelopment(), message, std::move(action), colors)},
      column(20));
}

// Gives the notice a fixed key, so it can be found whatever the language of its text.
quillon::ViewRef keyedNotice(quillon::ViewRef notice) {
  return quillon::makeView<quillon::KeyedSubtree>(std::move(notice),
                                                  quillon::makeValueKey(std::string("settingsMissingSection")));
}

// Picks the content for the model's section. Account, models and notifications are views of their
// own that get their inputs here; the others are put together in place from the shared parts.
quillon::ViewRef panel(const SettingsPageModel& model, const SettingsPageActions& actions,
                       const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
  switch (model.section) {
    case SettingsSection::account:
      return std::make_shared<AccountSettingsPanel>(model.auth, model.signIn, model.platformName);
    case SettingsSection::workspaces:
      // The workspaces model is optional and is dereferenced only when present; without it the
      // head stands above an empty box.
      return quillon::makeView<quillon::Column>(
          quillon::ViewList{panelHead(t.settingsWorkspaces(), t.settingsManageTeamsMembersRoles(), colors),
                            model.workspaces ? std::make_shared<WorkspacesPanel>(*model.workspaces)
                                             : quillon::SizedBox::shrink()},
          column(20));
    // The braces are needed because this case declares a local: without them the later case labels
    // would jump past its initialisation, which doesn't compile.
    case SettingsSection::billing: {
      auto notice = std::make_shared<quillon::Text>(
          t.settingsInterfaceDidNotLoad(), quillon::TextStyle{.color = style::color(colors.textMuted), .fontSize = 13});
      notice->textAlign = quillon::TextAlign::center;
      return quillon::makeView<quillon::Center>(keyedNotice(notice));
    }
    case SettingsSection::models:
      // The models and notifications panels are handed markDirty, which lets them report an edit;
      // the account panel gets no such callback.
      return std::make_shared<ModelsSettingsPanel>(actions.markDirty);
    case SettingsSection::brandKits:
      return placeholderPanel("Brand Kits", t.settingsPalettesFontsLogosGenerations(), "◆",
                              t.settingsBrandKitManagementIn(),
                              primaryButton(t.settingsGoBrandKits(), "◆", colors, [] {}, "settingsGoToBrandKits"),
                              colors, t);
    case SettingsSection::notifications:
      return std::make_shared<NotificationsSettingsPanel>("", actions.markDirty);
    case SettingsSection::api:
      return placeholderPanel(
          "API", t.settingsAccessKeysWebhooksIntegrations(), "⌘", t.settingsApiKeyGenerationWebhook(),
          primaryButton(t.settingsCreateApiKey(), "⌘", colors, [] {}, "settingsCreateApiKey"), colors, t);
  }
  // Reached only by a value that has no case above; it yields an empty view, so the caller never
  // gets a null one.
  return quillon::SizedBox::shrink();
}

quillon::ViewRef saveBar(const SettingsPageActions& actions, const TovikColors& colors,
                         const editor_ui::EditorLocalizations& t) {
  quillon::FlexConfig row;
  row.spacing = 12;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  // The expanded label takes the free width and pushes both buttons to the right end.
  auto bar = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{warningDot(colors),
                            quillon::makeView<quillon::Expanded>(
                                style::label(t.settingsUnsavedChanges(), 13, colors.textPrimary)),
                            ghostButton(t.settingsCancel(), actions.clearDirty, colors, "settingsSaveBarCancel"),
                            primaryButton(t.settingsSave(), "✓", colors, actions.clearDirty, "settingsSaveBarSave")},
          row),
      {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 12});
  // Assigning a decoration replaces it whole, so fill, border and radius are given again next to
  // the shadow. Change them here, not just in the box above, or the change won't show.
  quillon::BoxDecoration look;
  look.color = style::color(colors.backgroundElevated);
  look.border = quillon::Border::all({style::color(colors.border), 1});
  look.borderRadius = quillon::BorderRadius::circular(12);
  // The shadow is black with alpha 0x29, which is 41 of 255 or about 16 percent, moved 6 down and
  // blurred by 20.
  look.boxShadow = {quillon::BoxShadow{.color = quillon::Color(0x29000000), .offset = {0, 6}, .blurRadius = 20}};
  bar->decoration = quillon::BoxDecorationPainter::of(look);
  bar->padding = quillon::EdgeInsets::symmetric(16, 10);
  return quillon::makeView<quillon::KeyedSubtree>(bar, quillon::makeValueKey(std::string("settingsSaveBar")));
}

quillon::ViewRef page(quillon::BuildContext& context, const SettingsPageModel& model,
                      const SettingsPageActions& actions) {
  const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
  // The localisations may be missing from the context, so the pointer is tested before use and the
  // fallback supplies the texts.
  const editor_ui::EditorLocalizations& t =
      texts ? *texts : *editor_ui::editorLocalizationsOrEnglish(context);
  // Keyed by section: a new section's panel starts from its given values.
  auto shown = quillon::makeView<quillon::KeyedSubtree>(
      panel(model, actions, colors, t),
      quillon::makeValueKey(std::string("settingsPanel-") + settingsSectionName(model.section)));
  // The bottom padding of 96 keeps the end of the content clear of the save bar, which starts 24
  // above the edge and so has 72 left for its height. It stays when nothing is unsaved, so the
  // content doesn't shift as the bar comes and goes.
  quillon::ViewList layers{quillon::makeView<quillon::SingleChildScrollView>(
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(32, 0, 32, 96), shown))};
  // The bar is added after the scroll view so that it lies on top and stays put while the panel
  // scrolls. Its side distances of 32 equal the content's padding, which lines up their edges.
  if (model.dirty) {
    quillon::StackParentData at;
    at.left = 32;
    at.right = 32;
    at.bottom = 24;
    layers.push_back(quillon::makeView<quillon::Positioned>(at, saveBar(actions, colors, t)));
  }
  // Stretching gives navigation, line and panel the full height. The line between them depends on
  // it, having a width of 1 but no height or child of its own.
  quillon::FlexConfig body;
  body.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  auto row = quillon::makeView<quillon::Row>(
      quillon::ViewList{
          nav(model, actions, colors, t),
          quillon::makeView<quillon::SizedBox>(
              1.0, std::nullopt,
              quillon::makeView<quillon::ColoredBox>(style::color(colors.borderSoft), nullptr)),
          quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Stack>(std::move(layers)))},
      body);
  // The title keeps its natural height and the expanded row gets the rest. That gives the scroll
  // view inside a bounded height, without which it would have nothing to scroll within.
  quillon::FlexConfig outer;
  outer.spacing = 24;
  outer.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::ColoredBox>(
      style::color(colors.backgroundPage),
      quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::all(32),
          quillon::makeView<quillon::Column>(
              quillon::ViewList{style::label(t.settingsTitle(), 24, colors.textPrimary, true),
                                quillon::makeView<quillon::Expanded>(row)},
              outer)));
}

}  // namespace settings_page_parts

// Fixed identifiers, not texts for the user. They end the navigation and panel keys and are what
// settingsSectionNamed compares with, so renaming one changes the keys and the accepted names
// together. The pointers are to string literals, so nobody frees them.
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

// Inverse of settingsSectionName, found by trying each listed section, so the names live in one
// place. The match is exact: "brandKits" finds its section, "brandkits" gives nullopt, and the
// caller decides what an unknown name leads to. A section missing from kSettingsSections can't be
// found even though it has a name.
std::optional<SettingsSection> settingsSectionNamed(const std::string& name) {
  for (SettingsSection section : kSettingsSections)
    if (name == settingsSectionName(section)) return section;
  return std::nullopt;
}

// The public entry; the helpers stay in their own namespace so that their short names, such as
// page, nav and column, don't clash with others.
quillon::ViewRef settingsPage(quillon::BuildContext& context, const SettingsPageModel& model,
                              const SettingsPageActions& actions) {
  return settings_page_parts::page(context, model, actions);
}

}  // namespace tovik::product_ui
