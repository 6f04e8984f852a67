#pragma once

#include <functional>
#include <memory>
#include <string>

#include "language/values/tovik_value.h"
#include "quillon/views/view.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::render {

class TovikAmbientScope;

// What a host decides about the ambient theme of every rendered document.
struct TovikAmbientSwitches {
  // Puts the renderer's own theme applier in place.
  TovikAmbientSwitches();

  // What is pushed to the controllers; on at start.
  bool followPlatformBrightness = true;
  bool followPlatformLocale = true;
  bool followViewWidth = true;

  // Turns a theme document into the toolkit themes around `child`; a host may put its own in
  // place, and without one a theme document leaves the enclosing theme untouched.
  using ThemeApplier = std::function<quillon::ViewRef(
      quillon::BuildContext& context, const language::TovikMapPtr& themeDocument, quillon::ViewRef child)>;
  ThemeApplier applyThemeDocument;

  // The platform's locale as a language tag; hosts set it (default en-US).
  std::function<std::string()> platformLocale;

  // The runtime scope the application start-up installs, or null.
  std::shared_ptr<TovikAmbientScope> runtimeScope;

  // The scope in the default ambient scope's place while a register context is active, else null.
  TovikAmbientScope* scopeInPlace = nullptr;

  // Whether the platform asks for animations to be disabled, as last read from the media data.
  bool animationsDisabled = false;
};

}  // namespace tovik::render
