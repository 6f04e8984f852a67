#include "preview_engine/client/preview_project_ambient.h"

#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"

namespace tovik::preview_engine {

PreviewProjectAmbient makePreviewProjectAmbient(std::shared_ptr<render::TovikDataLoaderInterface> loader) {
  PreviewProjectAmbient ambient;
  // No documents of its own: without project theme files the guest's dark shell theme stays.
  if (!render::TovikThemeController::current())
    ambient.theme = render::TovikThemeController::create("system", loader, render::TovikThemeDocuments{});
  if (!render::TovikStringsController::current())
    ambient.strings = render::TovikStringsController::create("system", loader);
  return ambient;
}

}  // namespace tovik::preview_engine
