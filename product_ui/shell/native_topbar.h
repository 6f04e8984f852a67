#pragma once

#include <functional>

#include "product_ui/shell/product_shell_services.h"
#include "quillon/views/view.h"

namespace tovik::product_ui {

// The top bar shown when its document cannot be: the search field opening the palette, the
// model's status, the notifications, the theme toggle and the account menu.
quillon::ViewRef nativeTopbar(quillon::BuildContext& context, const ProductShellServices& services,
                              const std::function<void()>& openPalette);

}  // namespace tovik::product_ui
