#pragma once

#include "product_ui/palette/command_palette_controller.h"
#include "quillon/views/inherited_notifier.h"

namespace tovik::product_ui {

// Hands the open palette's controller to the "CommandPaletteData" element of its document.
class CommandPaletteScope : public quillon::NotifierScope<CommandPaletteController, CommandPaletteScope> {
 public:
  using NotifierScope::NotifierScope;
};

}  // namespace tovik::product_ui
