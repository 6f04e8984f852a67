/*
 * Builds the top bar from plain views: the search opener at the left, then the agent's state,
 * notifications, theme toggle and, with an account, its menu at the right. Colours, texts,
 * notifications and theme are read during the build, so the bar shows a change once it is built
 * again; the state pill follows its own. Actions go out through the palette callback, the shell
 * controller and the account menu.
 */
#include "product_ui/shell/native_topbar.h"

#include <any>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_icon_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/shell/account_menu.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/model_status_pill.h"
#include "product_ui/shell/notifications_controller.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/material/popup_menu.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/stack_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;

quillon::FlexConfig centredRow(double spacing) {
  quillon::FlexConfig row;
  row.spacing = spacing;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  return row;
}

// Looks like a text field but takes no typing: the whole face is one tap target that runs `open`.
quillon::ViewRef searchField(const project::TovikColors& colors,
                             std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                             const std::function<void()>& open) {
  auto chip = style::box(style::label("⌘K", 11, colors.textMuted), {.fill = colors.backgroundSurface, .radius = 4});
  chip->padding = quillon::EdgeInsets::symmetric(6, 1);
  quillon::FlexConfig row = centredRow(8);
  // Takes its content's width, leaving the rest of the bar to the spacer.
  row.mainAxisSize = quillon::MainAxisSize::min;
  auto face =
      style::box(quillon::makeView<quillon::Row>(
                     quillon::ViewList{style::label("⌕", 13, colors.textMuted),
                                       style::label(texts->topbarSearch(), 12, colors.textMuted), chip},
                     row),
                 {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 6});
  face->padding = quillon::EdgeInsets::symmetric(12, 6);
  auto detector =
      std::make_shared<quillon::GestureDetector>(face, quillon::makeValueKey(std::string("topbar-native-search")));
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = open;
  // Wraps the detector, so the click cursor covers the same area as the tap.
  auto region = std::make_shared<quillon::MouseRegion>(detector);
  region->cursor = quillon::SystemMouseCursor::click;
  return region;
}

// Makes the menu's rows: a heading, then either one "no notifications" line or an entry for each
// item in the order given. Heading and empty line carry an empty value, entries their id.
std::vector<quillon::PopupMenuItem> notificationItems(
    const project::TovikColors& colors, const std::vector<AppNotification>& items,
    std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  quillon::ViewList head = {quillon::makeView<quillon::Expanded>(
      style::label(texts->settingsNotifications(), 13, colors.textPrimary, true))};
  // Left out of the heading when there are no items.
  if (!items.empty()) head.push_back(style::label(texts->topbarMarkAllRead(), 11, colors.primary));
  std::vector<quillon::PopupMenuItem> menu = {{std::any(), quillon::makeView<quillon::Row>(head, centredRow(12)), 40, false}};
  if (items.empty())
    menu.push_back(
        {std::any(), style::label(texts->topbarNoNotifications(), 12, colors.textMuted), 40, false});
  quillon::FlexConfig lines;
  lines.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  // The title's last argument is !item.read, so unread titles stand out from read ones.
  for (const AppNotification& item : items)
    menu.push_back({std::any(item.id),
                    quillon::makeView<quillon::Column>(
                        quillon::ViewList{style::label(item.title, 13, colors.textPrimary, !item.read),
                                          style::label(item.body, 12, colors.textMuted)},
                        lines),
                    52});
  return menu;
}

quillon::ViewRef notificationsButton(const project::TovikColors& colors,
                                     NotificationsController* notifications,
                                     std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  // A copy of the list; without a controller it is empty, and the menu then shows its "no
  // notifications" line.
  const std::vector<AppNotification> items = notifications ? notifications->items() : std::vector<AppNotification>{};
  const bool unread = notifications && notifications->unread() > 0;
  // The builder captures colours, items and the shared texts by value, since it can run after this
  // function has returned. The menu therefore lists the notifications as they were when the bar
  // was built.
  auto button = std::make_shared<quillon::PopupMenuButton>(
      [colors, items, texts] { return notificationItems(colors, items, texts); },
      quillon::makeValueKey(std::string("topbar-native-notifications")));
  quillon::ViewList bell = {style::label("✉", 15, colors.textSecondary)};
  if (unread) {
    // Zero top and right offsets pin the dot to the bell's upper right corner; at 7 by 7 with
    // radius 3.5 it is a circle.
    quillon::StackParentData corner;
    corner.top = 0;
    corner.right = 0;
    bell.push_back(quillon::makeView<quillon::Positioned>(
        corner, style::box(quillon::makeView<quillon::SizedBox>(7.0, 7.0), {.fill = colors.error, .radius = 3.5}),
        quillon::makeValueKey(std::string("topbar-native-unread"))));
  }
  // The bell alone sizes the stack, as the dot is positioned, and with no clipping the dot is not
  // cut at the edge.
  button->child = quillon::makeView<quillon::Stack>(bell, quillon::AlignmentDirectional::topStart(),
                                                     quillon::StackFit::loose, quillon::Clip::none);
  button->tooltip = texts->settingsNotifications();
  button->position = quillon::PopupMenuPosition::under;
  // The list only shows; choosing an entry does nothing.
  button->onSelected = [](const std::any&) {};
  return button;
}

// The callback holds the controller by reference, so it must outlive the button. The glyph shows
// the present theme, the moon for dark, with "system" already resolved by isDarkTheme.
quillon::ViewRef themeToggle(AiShellController& controller,
                             std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  auto toggle = std::make_shared<editor_ui::TovikIconButton>(
      controller.isDarkTheme() ? "☾" : "☀", [&controller] { controller.toggleTheme(); },
      quillon::makeValueKey(std::string("topbar-native-theme")));
  toggle->tooltip = texts->topbarToggleLightDarkTheme();
  return toggle;
}

}  // namespace

quillon::ViewRef nativeTopbar(quillon::BuildContext& context, const ProductShellServices& services,
                              const std::function<void()>& openPalette) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  // Held as a shared pointer, because the notification menu's builder keeps the texts beyond this
  // call.
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::editorLocalizationsOrEnglish(context);
  // The spacer takes the free width, which sends the parts after it to the right edge. The pill
  // gets the account pointer even when it is null.
  quillon::ViewList parts = {searchField(colors, texts, openPalette), quillon::spacer(),
                             std::make_shared<ModelStatusPill>(services.auth),
                             notificationsButton(colors, services.notifications.get(), texts),
                             themeToggle(*services.controller, texts)};
  // The account menu takes a reference, so it is added only when there is an account to refer to.
  if (services.auth) parts.push_back(accountMenu(*services.auth, services.authStates, services.billing));
  auto bar = style::box(quillon::makeView<quillon::Row>(parts, centredRow(12)),
                        {.fill = colors.backgroundPage, .bottomLine = colors.border});
  bar->padding = quillon::EdgeInsets::symmetric(16, 0);
  return bar;
}

}  // namespace tovik::product_ui
