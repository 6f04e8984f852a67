#pragma once

#include <string>

#include "product_ui/shell/product_shell_services.h"
#include "quillon/views/view.h"

namespace tovik::product_ui {

// The sidebar shown when its document cannot be: the logo, the workspace switcher, "New project",
// the destinations, Help and Settings. It follows the workspace controller.
quillon::ViewRef nativeSidebar(quillon::BuildContext& context, const ProductShellServices& services,
                               const std::string& location);

}  // namespace tovik::product_ui
