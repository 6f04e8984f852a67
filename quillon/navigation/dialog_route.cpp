/*
 * Shows a dialog as a modal route that fades in: showDialog() fills in the route from the options,
 * gives it the themes around the caller and pushes it, and buildPage() later runs the builder
 * inside that wrapping.
 */
#include "quillon/navigation/dialog_route.h"

#include "quillon/navigation/navigator.h"
#include "quillon/theme/captured_themes.h"
#include "quillon/transitions/fade_transition.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

ViewRef DialogRoute::buildPage(BuildContext& context, const AnimationRef<double>&, const AnimationRef<double>&) {
  if (!wrap) return builder(context);
  // Built inside the wrapping, so that the builder's context sees what the wrapping provides.
  return wrap(std::make_shared<quillon::Builder>(builder));
}

ViewRef DialogRoute::buildTransitions(BuildContext&, const AnimationRef<double>& animation,
                                      const AnimationRef<double>&, ViewRef child) {
  return std::make_shared<FadeTransition>(std::make_shared<CurvedAnimationOf>(animation, curveRef(CurveKind::easeOut)),
                                          std::move(child));
}

base::Future<std::any> showDialog(const Element& context, DialogRoute::Builder builder, DialogOptions options) {
  NavigatorState& navigator =
      Navigator::of(context, options.useRootNavigator ? Navigator::Which::root : Navigator::Which::nearest);
  auto route = std::make_unique<DialogRoute>(std::move(builder), std::move(options.settings));
  route->dismissible = options.barrierDismissible;
  route->color = options.barrierColor;
  route->onPopped = std::move(options.onPopped);
  // Captured now and copied into the lambda, because the wrapping runs when the page is built,
  // after this function has returned. The page is built under the navigator and not under
  // `context`, so themes set between the two would not reach it otherwise.
  CapturedThemes themes = CapturedThemes::capture(context, &navigator.context());
  route->wrap = [themes](ViewRef child) { return themes.wrap(std::move(child)); };
  return navigator.push(std::move(route));
}

}  // namespace quillon
