#pragma once

#include <memory>
#include <string>
#include <vector>

#include "product_ui/shell/product_shell_services.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// The product window around one screen: the studio's theme and the system's language, the
// palette's key, the key map's capture, and, unless full screen, the sidebar beside the top bar
// over the screen. Actions that no screen took go to the shell's dispatcher, then outwards.
class AiAppShell : public quillon::StatefulView {
 public:
  AiAppShell(std::shared_ptr<const ProductShellServices> services, std::string location, bool fullScreen,
             quillon::ViewRef child, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        services(std::move(services)),
        location(std::move(location)),
        fullScreen(fullScreen),
        child(std::move(child)) {}

  std::shared_ptr<const ProductShellServices> services;
  std::string location;
  bool fullScreen = false;
  quillon::ViewRef child;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "AiAppShell"; }
};

// "en" or "ru": the first preferred locale of either language, else English.
std::string shellLanguageFor(const std::vector<std::string>& preferredLocales);

// Opens the palette over the shell at `context` with the shell's projects and languages.
// Completes when it closes.
// `shell` answers the shell's place while it is shown; the palette's rows run after it closed.
base::Future<void> openProductPalette(quillon::BuildContext& context, const ProductShellServices& services,
                                      ShownContext shell);

}  // namespace tovik::product_ui
