/*
 * Wraps the sidebar and the top bar in chrome surfaces, each given a markup document by name, a
 * native builder and an action handler. The sidebar puts its own handler in front of the caller's,
 * while the top bar hands the caller's straight on. Both keep a pointer to the services instead of
 * a copy, so the services must outlive the surfaces and whatever these call later.
 */
#include "product_ui/shell/product_frame.h"

#include "editor/builders/studio_shell_style.h"
#include "editor/core/chrome/chrome_surface.h"
#include "platform/client/account_model/workspace_controller.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/home_conversation_controller.h"
#include "product_ui/shell/native_sidebar.h"
#include "product_ui/shell/native_topbar.h"
#include "product_ui/shell/shell_actions.h"
#include "project/design/tovik_editor_theme.h"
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
  // The loader and name are captured by value, so the surface can load again after this function
  // has returned. For "chrome/sidebar" the last argument is "chrome/sidebar.tovik".
  auto surface = std::make_shared<editor::ChromeSurface>([load, name] { return load(name); },
                                                         std::move(native), name + ".tovik");
  surface->importLoader = load;
  // The surface expects an optional answer; this wrapper always fills it, so false is passed on as
  // a given answer and not as an absent one.
  surface->onAction = [onAction = std::move(onAction)](const std::string& action) -> std::optional<bool> {
    return onAction(action);
  };
  return surface;
}

}  // namespace

quillon::ViewRef productSidebar(const ProductShellServices& services, const std::string& location,
                                std::function<bool(const std::string&)> onAction) {
  const ProductShellServices* shared = &services;
  auto own = [shared, onAction = std::move(onAction)](const std::string& action) {
    // The three actions taken here answer true even when their service is null, so the caller's
    // handler never sees them.
    if (action == "home-session-new") {
      if (shared->homeConversation) shared->homeConversation->close();
      return true;
    }
    if (action.rfind("workspace:", 0) == 0) {
      // The prefix is 10 characters long: "workspace:abc" selects "abc".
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
  // The Builder supplies a context, so the colour is looked up in the theme when the placeholder
  // is built, not when the surface is made.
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
  // Only the height is fixed, at 56; the width is left open.
  surface->placeholder = quillon::makeView<quillon::SizedBox>(std::nullopt, kProductTopbarHeight);
  return surface;
}

}  // namespace tovik::product_ui
