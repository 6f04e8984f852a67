#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/core/chrome/chrome_document_load.h"
#include "product_ui/palette/command_palette.h"
#include "quillon/views/element.h"

namespace tovik::editor {
class ChromeSurface;
}

namespace tovik::product_ui {

using NativeView = std::function<quillon::ViewRef(quillon::BuildContext&)>;

// What one product screen hands its chrome surface: the document it shows ("chrome/help"), the
// native view shown whenever that document cannot be, its own action handler (true: handled;
// anything else goes on to the shell) and the values written into the document's root.
struct ScreenSurfaceSetup {
  std::string document;
  NativeView fallback;
  std::function<bool(const std::string& action)> onAction;
  std::optional<editor::ChromeHostValues> hostValues;
  // After the frame that first draws a newly loaded document.
  std::function<void()> onLoaded;
};

// The chrome surface of a product screen: read through `load` (imports as well), its path the
// document's with ".tovik", on the page background whichever of the two it shows.
quillon::ViewRef screenSurface(const MarkupLoader& load, ScreenSurfaceSetup setup,
                               quillon::KeyRef key = nullptr);

// The bare surface, for owners that place it themselves.
std::shared_ptr<editor::ChromeSurface> makeScreenChromeSurface(const MarkupLoader& load,
                                                               ScreenSurfaceSetup setup,
                                                               quillon::KeyRef key = nullptr);

}  // namespace tovik::product_ui
