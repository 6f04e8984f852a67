#pragma once

#include <memory>

#include "app/plugins/tovik_interface.h"

namespace tovik::editor {

// The panels plug-in: contributes the "PanelLayout" markup element and owns the process-wide
// busy flags of pane layouts (`panel_busy_flags.h`). It has no state of its own.
class PanelsPlugin : public app::TovikInterface {
 public:
  static std::shared_ptr<PanelsPlugin> instance();
  // Registers the singleton with the plug-in manager.
  static void registerWith();
  base::Future<void> initialize() override { return base::makeReadyFuture(); }
  // Adds "PanelLayout" to the default register; a later builder of that name replaces it.
  void registerTovikBuilders() override;
};

}  // namespace tovik::editor
