/*
 * Turns a screen's setup into a chrome surface and, for screenSurface, lays it over the themed
 * page background. The one loader serves both the document and its imports, and the setup's
 * callbacks are moved into the surface before it is handed out.
 */
#include "product_ui/screens/screen_surface.h"

#include "editor/builders/studio_shell_style.h"
#include "editor/core/chrome/chrome_surface.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"

namespace tovik::product_ui {

std::shared_ptr<editor::ChromeSurface> makeScreenChromeSurface(const MarkupLoader& load,
                                                               ScreenSurfaceSetup setup,
                                                               quillon::KeyRef key) {
  const std::string name = setup.document;
  auto surface = std::make_shared<editor::ChromeSurface>(
      [load, name]() -> base::Future<std::optional<std::string>> {
        // Without a loader the document simply counts as absent, as an empty result.
        if (!load) return base::makeReadyFuture(std::optional<std::string>());
        return load(name);
      },
      std::move(setup.fallback), name + ".tovik", std::move(key));
  surface->importLoader = load;
  surface->hostValues = std::move(setup.hostValues);
  surface->onLoaded = std::move(setup.onLoaded);
  // Set only when the screen has a handler. The handler's bool is wrapped in an optional, so a
  // false arrives as a given answer, not as an empty one.
  if (setup.onAction)
    surface->onAction = [onAction = std::move(setup.onAction)](
                            const std::string& action) -> std::optional<bool> { return onAction(action); };
  return surface;
}

quillon::ViewRef screenSurface(const MarkupLoader& load, ScreenSurfaceSetup setup, quillon::KeyRef key) {
  quillon::ViewRef surface = makeScreenChromeSurface(load, std::move(setup), std::move(key));
  // The colour is read inside the builder, from the theme at the place where the surface is shown;
  // the captured surface itself stays the same across these builds.
  return quillon::makeView<quillon::Builder>([surface](quillon::BuildContext& context) {
    return quillon::makeView<quillon::ColoredBox>(
        editor::studio_style::color(project::TovikEditorTheme::of(context).colors.backgroundPage), surface);
  });
}

}  // namespace tovik::product_ui
