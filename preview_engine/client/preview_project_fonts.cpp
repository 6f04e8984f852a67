#include "preview_engine/client/preview_project_fonts.h"

#include "quillon/painting/font_registry.h"
#include "render/components/fonts/tovik_font_registrar.h"
#include "render/components/fonts/tovik_icon_font_registrar.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::preview_engine {

base::Future<bool> registerPreviewProjectFonts(std::shared_ptr<render::TovikDataLoaderInterface> loader,
                                               render::TovikFontProblemReport report) {
  const int before = quillon::FontRegistry::generation();
  base::Future<void> fonts = render::TovikFontRegistrar::registerFromLoader(loader, report);
  co_await fonts;
  base::Future<void> icons = render::TovikIconFontRegistrar::registerFromLoader(loader, report);
  co_await icons;
  co_return quillon::FontRegistry::generation() != before;
}

}  // namespace tovik::preview_engine
