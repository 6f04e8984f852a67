/*
 * Puts one ambient scope under a theme controller and a strings controller, then installs that
 * scope as the render host's runtimeScope for as long as the object lives. The constructor
 * finishes both controllers before it switches the host over. The destructor hands the host its
 * earlier scope back before it disposes the controllers, then turns platform following on again.
 */
#pragma once

// The studio interface project's theme and English or Russian texts as the ambient of the
// documents a test shows, as the studio gives them. Made after the event loop, on which the
// texts load.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/json/json.h"
#include "language/functions/builtin_functions.h"
#include "project/design/tovik_editor_theme.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render::testing {

class DocumentAmbient {
 public:
  explicit DocumentAmbient(const std::string& locale = "en", const std::string& mode = "dark") {
    language::registerBuiltinExpressionFunctions();
    render::TovikThemeDocuments documents;
    // Each theme passes through JSON text: dump() writes it and jsonMap reads it back as the map
    // that documents.set takes.
    documents.set("dark", jsonMap(project::TovikEditorTheme::dark().toBaseThemeDocument().dump()));
    documents.set("light", jsonMap(project::TovikEditorTheme::light().toBaseThemeDocument().dump()));
    render::TovikThemeControllerOptions themeOptions;
    themeOptions.scope = scope;
    theme = render::TovikThemeController::create(mode, nullptr, documents, themeOptions);
    render::TovikStringsControllerOptions stringsOptions;
    stringsOptions.scope = scope;
    stringsOptions.sources.set("en", "data/strings/en.arb");
    stringsOptions.sources.set("ru", "data/strings/ru.arb");
    auto files = std::make_shared<FakeDataLoader>();
    for (const char* language : {"en", "ru"}) {
      // The loader's key must equal the source path set above, such as data/strings/en.arb; only
      // the disk path carries the source folder in front. A file that can't be opened leaves an
      // empty text under its key and raises no error here.
      const std::string path = std::string("data/strings/") + language + ".arb";
      std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/" + path);
      std::stringstream text;
      text << in.rdbuf();
      files->files[path] = text.str();
    }
    strings = render::TovikStringsController::create(locale, files, stringsOptions);
    render::tovikRenderHost().ambient.followPlatformLocale = false;
    render::tovikRenderHost().ambient.followPlatformBrightness = false;
    previous_ = render::tovikRenderHost().ambient.runtimeScope;
    render::tovikRenderHost().ambient.runtimeScope = scope;
  }
  ~DocumentAmbient() {
    render::tovikRenderHost().ambient.runtimeScope = previous_;
    theme->dispose();
    strings->dispose();
    render::tovikRenderHost().ambient.followPlatformLocale = true;
    render::tovikRenderHost().ambient.followPlatformBrightness = true;
  }

  // Initialised before the constructor body runs, which passes it to both controllers' options.
  std::shared_ptr<render::TovikAmbientScope> scope = std::make_shared<render::TovikAmbientScope>();
  std::shared_ptr<render::TovikThemeController> theme;
  std::shared_ptr<render::TovikStringsController> strings;

 private:
  std::shared_ptr<render::TovikAmbientScope> previous_;
};

}  // namespace tovik::render::testing
