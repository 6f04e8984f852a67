#pragma once

// The ambient a product window benchmark renders under, as the studio shows it: its dark theme
// and English texts, with the platform's locale and brightness not followed. Installed in the
// render host while it lives; the host's screen must be cleared before it goes.

#include <memory>

#include "language/values/tovik_json.h"
#include "project/design/tovik_editor_theme.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::bench {

class DarkEnglishAmbient {
 public:
  // `files` reads the strings' sources ("data/strings/en.arb").
  explicit DarkEnglishAmbient(std::shared_ptr<render::TovikDataLoaderInterface> files) {
    render::TovikThemeDocuments documents;
    documents.set("dark", language::tovikJsonDecode(project::TovikEditorTheme::dark().toBaseThemeDocument().dump())
                              .value.asMap());
    render::TovikThemeControllerOptions themeOptions;
    themeOptions.scope = scope_;
    theme_ = render::TovikThemeController::create("dark", nullptr, documents, themeOptions);
    render::TovikStringsControllerOptions stringsOptions;
    stringsOptions.scope = scope_;
    stringsOptions.sources.set("en", "data/strings/en.arb");
    strings_ = render::TovikStringsController::create("en", std::move(files), stringsOptions);
    render::tovikRenderHost().ambient.followPlatformLocale = false;
    render::tovikRenderHost().ambient.followPlatformBrightness = false;
    render::tovikRenderHost().ambient.runtimeScope = scope_;
  }
  ~DarkEnglishAmbient() {
    render::tovikRenderHost().ambient.runtimeScope = nullptr;
    theme_->dispose();
    strings_->dispose();
  }
  DarkEnglishAmbient(const DarkEnglishAmbient&) = delete;
  DarkEnglishAmbient& operator=(const DarkEnglishAmbient&) = delete;

 private:
  std::shared_ptr<render::TovikAmbientScope> scope_ = std::make_shared<render::TovikAmbientScope>();
  std::shared_ptr<render::TovikThemeController> theme_;
  std::shared_ptr<render::TovikStringsController> strings_;
};

}  // namespace tovik::bench
