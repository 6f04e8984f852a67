#include "product_ui/screens/home_screen.h"

#include "product_ui/screens/product_screen_builder.h"
#include "product_ui/screens/screen_surface.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::product_ui {

quillon::ViewRef homeScreen(const MarkupLoader& load, quillon::ViewRef composer) {
  ScreenSurfaceSetup setup;
  setup.document = "chrome/home";
  setup.fallback = productInterfaceMissing;
  quillon::ViewRef screen = screenSurface(load, std::move(setup));
  if (!composer) return screen;
  quillon::FlexConfig config;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::Column>(
      quillon::ViewList{
          quillon::makeView<quillon::Expanded>(screen),
          quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(40, 0, 40, 24), composer)},
      config);
}

}  // namespace tovik::product_ui
