#pragma once

#include <functional>
#include <string>

#include "product_ui/shell/product_shell_services.h"
#include "quillon/views/view.h"

namespace tovik::product_ui {

// The sidebar: the document "chrome/sidebar" over the native column of destinations. It takes
// "home-session-new", "workspace:" and "sign-in" itself and passes the rest on through `onAction`.
quillon::ViewRef productSidebar(const ProductShellServices& services, const std::string& location,
                                std::function<bool(const std::string&)> onAction);

// The top bar: the document "chrome/topbar" over the native bar with the palette's search field,
// the bell and the theme toggle; every action goes to `onAction`.
quillon::ViewRef productTopbar(const ProductShellServices& services, std::function<void()> openPalette,
                               std::function<bool(const std::string&)> onAction);

inline constexpr double kProductSidebarWidth = 232;
inline constexpr double kProductTopbarHeight = 56;

}  // namespace tovik::product_ui
