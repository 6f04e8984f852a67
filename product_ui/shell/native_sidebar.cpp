/*
 * Builds the sidebar from plain views: nativeSidebar frames a logo over sidebarBody, which stacks
 * the workspace switcher, the new project button, the scrolling destinations, and Help and
 * Settings. Tiles and button navigate through navigateProductWindow, and the active tile is worked
 * out from the location passed in. Nothing is kept between builds, so a new location or badge
 * shows once the caller builds again.
 */
#include "product_ui/shell/native_sidebar.h"

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/home_conversation_controller.h"
#include "product_ui/shell/nav_destinations.h"
#include "product_ui/shell/shell_actions.h"
#include "product_ui/shell/workspace_switcher.h"
#include "product_ui/widgets/tovik_brand_logo.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/layout/container.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;

// A glyph of each destination's icon name.
std::string navGlyph(const std::string& route) {
  if (route == "/home") return "⌂";
  if (route == "/projects") return "▤";
  if (route == "/templates") return "▦";
  if (route == "/brand-kits") return "◐";
  if (route == "/publications") return "◎";
  if (route == "/help") return "?";
  if (route == "/settings") return "⚙";
  // A route without a glyph of its own still gets a mark, so its label lines up with the others.
  return "•";
}

// One row: glyph, label, then the badge. The label is expanded, so it takes the free width and
// pushes the badge to the right edge.
quillon::ViewRef navTile(const project::TovikColors& colors, const std::string& route, const std::string& label,
                         int badge, bool active) {
  const std::uint32_t ink = active ? colors.primary : colors.textSecondary;
  quillon::FlexConfig row;
  row.spacing = 10;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  quillon::ViewList parts = {style::label(navGlyph(route), 14, ink),
                             quillon::makeView<quillon::Expanded>(style::label(label, 13, ink, active))};
  // A badge of zero or less is left out, which is how Help and Settings, passing 0, show none.
  if (badge > 0) parts.push_back(style::label(std::to_string(badge), 11, colors.textMuted));
  auto face = style::box(quillon::makeView<quillon::Row>(parts, row),
                         {.fill = active ? std::optional<std::uint32_t>(colors.backgroundActive) : std::nullopt,
                          .radius = 6});
  face->padding = quillon::EdgeInsets::symmetric(10, 8);
  // The key joins prefix and route, so "/home" gives "nav-native/home"; two tiles for one route in
  // the same list would clash.
  auto detector = std::make_shared<quillon::GestureDetector>(face, quillon::makeValueKey("nav-native" + route));
  // Opaque, so that the gaps and padding of a tile take the tap too, even when it has no fill.
  detector->behavior = quillon::HitTestBehavior::opaque;
  // The route is captured by value, as the tap comes long after the reference parameter has ended.
  detector->onTap = [route] { navigateProductWindow(route); };
  return detector;
}

quillon::ViewRef newProjectButton(const ProductShellServices& services,
                                  const editor_ui::EditorLocalizations& texts) {
  // The button's callback keeps this pointer, so the services must outlive the button.
  const ProductShellServices* shared = &services;
  auto button = std::make_shared<editor_ui::TovikButton>(
      texts.projectsNewProject(),
      [shared] {
        // The conversation is closed before navigating, so that the home screen is reached with
        // none open.
        if (shared->homeConversation) shared->homeConversation->close();
        navigateProductWindow("/home");
      },
      editor_ui::TovikButtonVariant::primary,
      quillon::makeValueKey(std::string("sidebar-native-new-project")));
  button->leadingIcon = "+";
  return button;
}

quillon::ViewRef sidebarBody(quillon::BuildContext& context, const ProductShellServices& services,
                             const std::string& location) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations& texts = editor_ui::EditorLocalizations::of(context);
  quillon::ViewList destinations;
  // Dereferences the controller unchecked: the services must carry one, while workspaces and
  // homeConversation may be null.
  for (const NavDestination& destination : navDestinationsFor(*services.controller))
    destinations.push_back(navTile(colors, destination.route, navLabelText(destination.label, texts),
                                   destination.badge, navRouteActive(location, destination.route)));
  quillon::FlexConfig list;
  list.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  list.spacing = 2;
  quillon::ViewList column;
  if (services.workspaces) column.push_back(workspaceSwitcher(*services.workspaces, services.auth, services.authStates));
  column.push_back(newProjectButton(services, texts));
  // The expanded part bounds the scroll view's height: a long list scrolls inside it, while Help
  // and Settings stay at the bottom.
  column.push_back(quillon::makeView<quillon::Expanded>(
      quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Column>(destinations, list))));
  // The rule has a height of 1 and no width of its own; the column's stretch gives it the full
  // width.
  column.push_back(quillon::makeView<quillon::ColoredBox>(style::color(colors.border),
                                                          quillon::makeView<quillon::SizedBox>(std::nullopt, 1.0)));
  column.push_back(
      navTile(colors, "/help", navLabelText("navHelp", texts), 0, navRouteActive(location, "/help")));
  column.push_back(navTile(colors, "/settings", navLabelText("navSettings", texts), 0,
                           navRouteActive(location, "/settings")));
  quillon::FlexConfig config;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.spacing = 8;
  return quillon::makeView<quillon::Column>(column, config);
}

}  // namespace

quillon::ViewRef nativeSidebar(quillon::BuildContext& context, const ProductShellServices& services,
                               const std::string& location) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  quillon::FlexConfig config;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.spacing = 14;
  // Align takes up the stretched width so that the logo keeps its own size at the left. Expanded
  // hands the remaining height to the body, whose own Expanded needs a bounded height to share
  // out.
  auto column = quillon::makeView<quillon::Column>(
      quillon::ViewList{quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(),
                                                          std::make_shared<TovikBrandLogo>(services.logoBytes, 16)),
                        quillon::makeView<quillon::Expanded>(sidebarBody(context, services, location))},
      config);
  quillon::BoxDecoration decoration;
  decoration.color = style::color(colors.backgroundSurface);
  quillon::Border border;
  // Only the right side is set, which draws the line between the sidebar and what stands beside
  // it.
  border.right = {style::color(colors.border), 1};
  decoration.border = border;
  auto box = std::make_shared<quillon::Container>(column);
  box->decoration = quillon::BoxDecorationPainter::of(decoration);
  box->padding = quillon::EdgeInsets::all(12);
  return box;
}

}  // namespace tovik::product_ui
