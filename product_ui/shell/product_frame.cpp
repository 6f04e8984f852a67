#include "product_ui/shell/product_frame.h"

#include "editor/core/chrome/chrome_surface.h"
#include "editor/plugin/widgets/editor_shell/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/workspace_controller.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/home_conversation_controller.h"
#include "product_ui/shell/nav_destinations.h"
#include "product_ui/shell/notifications_controller.h"
#include "product_ui/shell/shell_actions.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;

std::shared_ptr<editor::ChromeSurface> productSurface(
    const MarkupLoader& load, const std::string& name,
    std::function<quillon::ViewRef(quillon::BuildContext&)> native,
    std::function<bool(const std::string&)> onAction) {
  auto surface = std::make_shared<editor::ChromeSurface>([load, name] { return load(name); },
                                                         std::move(native), name + ".tovik");
  surface->importLoader = load;
  surface->onAction = [onAction = std::move(onAction)](const std::string& action) -> std::optional<bool> {
    return onAction(action);
  };
  return surface;
}

quillon::ViewRef tapTarget(quillon::ViewRef face, const std::string& key, std::function<void()> onTap) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(face), quillon::makeValueKey(key));
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = std::move(onTap);
  return detector;
}

quillon::ViewRef navTile(const project::TovikColors& colors, const std::string& route,
                         const std::string& label, int badge, bool active) {
  quillon::ViewList parts = {quillon::makeView<quillon::Expanded>(
      style::label(label, 13, active ? colors.primary : colors.textSecondary, active))};
  if (badge > 0) parts.push_back(style::label(std::to_string(badge), 11, colors.textMuted));
  auto face = style::box(
      quillon::makeView<quillon::Row>(parts),
      {.fill = active ? std::optional<std::uint32_t>(colors.backgroundActive) : std::nullopt, .radius = 6});
  face->padding = quillon::EdgeInsets::symmetric(10, 8);
  return tapTarget(face, "nav-native" + route, [route] { navigateProductWindow(route); });
}

quillon::ViewRef nativeSidebar(quillon::BuildContext& context, const ProductShellServices& services,
                               const std::string& location) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const bool russian = editor_ui::EditorLocalizations::of(context).isRussian();
  quillon::ViewList column = {style::label("TOVIK", 15, colors.textPrimary, true),
                              quillon::makeView<quillon::SizedBox>(std::nullopt, 12.0)};
  for (const NavDestination& destination : navDestinationsFor(*services.controller))
    column.push_back(navTile(colors, destination.route, navLabelText(destination.label, russian),
                             destination.badge, navRouteActive(location, destination.route)));
  column.push_back(quillon::spacer());
  for (const char* route : {"/help", "/settings"}) {
    const std::string key = std::string(route) == "/help" ? "navHelp" : "navSettings";
    column.push_back(navTile(colors, route, navLabelText(key, russian), 0, navRouteActive(location, route)));
  }
  quillon::FlexConfig config;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.spacing = 2;
  auto box =
      style::box(quillon::makeView<quillon::Column>(column, config), {.fill = colors.backgroundSurface});
  box->padding = quillon::EdgeInsets::all(12);
  return box;
}

quillon::ViewRef nativeTopbar(quillon::BuildContext& context, const ProductShellServices& services,
                              const std::function<void()>& openPalette) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const bool russian = editor_ui::EditorLocalizations::of(context).isRussian();
  AiShellController& controller = *services.controller;
  auto search =
      style::box(style::label(russian ? "Поиск…   Ctrl+K" : "Search…   Ctrl+K", 12, colors.textMuted),
                 {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 6});
  search->padding = quillon::EdgeInsets::symmetric(12, 6);
  const bool unread = services.notifications && services.notifications->unread() > 0;
  quillon::ViewList right = {
      style::label(russian ? "Уведомления" : "Notifications", 12, colors.textSecondary),
  };
  if (unread)
    right.push_back(
        style::box(quillon::makeView<quillon::SizedBox>(8.0, 8.0), {.fill = colors.error, .radius = 4}));
  right.push_back(tapTarget(style::label(controller.isDarkTheme() ? "☾" : "☀", 16, colors.textSecondary),
                            "topbar-native-theme", [&controller] { controller.toggleTheme(); }));
  quillon::FlexConfig spaced;
  spaced.spacing = 12;
  spaced.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  auto bar =
      style::box(quillon::makeView<quillon::Row>(
                     quillon::ViewList{tapTarget(search, "topbar-native-search", openPalette),
                                       quillon::spacer(), quillon::makeView<quillon::Row>(right, spaced)},
                     spaced),
                 {.fill = colors.backgroundPage, .bottomLine = colors.border});
  bar->padding = quillon::EdgeInsets::symmetric(16, 0);
  return bar;
}

}  // namespace

quillon::ViewRef productSidebar(const ProductShellServices& services, const std::string& location,
                                std::function<bool(const std::string&)> onAction) {
  const ProductShellServices* shared = &services;
  auto own = [shared, onAction = std::move(onAction)](const std::string& action) {
    if (action == "home-session-new") {
      if (shared->homeConversation) shared->homeConversation->close();
      return true;
    }
    if (action.rfind("workspace:", 0) == 0) {
      if (shared->workspaces) shared->workspaces->select(action.substr(10));
      return true;
    }
    if (action == "sign-in") {
      if (shared->auth) (void)shared->auth->signIn(false);
      return true;
    }
    return onAction(action);
  };
  auto surface = productSurface(
      services.markupLoader, "chrome/sidebar",
      [shared, location](quillon::BuildContext& context) {
        return nativeSidebar(context, *shared, location);
      },
      std::move(own));
  surface->placeholder = quillon::makeView<quillon::Builder>([](quillon::BuildContext& context) {
    return quillon::makeView<quillon::ColoredBox>(
        style::color(project::TovikEditorTheme::of(context).colors.backgroundSurface));
  });
  return surface;
}

quillon::ViewRef productTopbar(const ProductShellServices& services, std::function<void()> openPalette,
                               std::function<bool(const std::string&)> onAction) {
  const ProductShellServices* shared = &services;
  auto surface = productSurface(
      services.markupLoader, "chrome/topbar",
      [shared, openPalette](quillon::BuildContext& context) {
        return nativeTopbar(context, *shared, openPalette);
      },
      std::move(onAction));
  surface->placeholder = quillon::makeView<quillon::SizedBox>(std::nullopt, kProductTopbarHeight);
  return surface;
}

}  // namespace tovik::product_ui
