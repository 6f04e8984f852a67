/*
 * Lists the product window's screens, pairing each element name with its document and, for some, a
 * function that makes the native page. The small functions before the table fit the page classes
 * to the one signature it needs and ignore the context.
 */
#include "product_ui/screens/product_screens.h"

#include "product_ui/screens/publications_screen.h"
#include "product_ui/widgets/design_handoff_page.h"
#include "product_ui/widgets/help_page.h"
#include "product_ui/widgets/output_theme_page.h"
#include "product_ui/widgets/style_library_page.h"
#include "product_ui/widgets/templates_page.h"
#include "product_ui/widgets/version_history_page.h"

namespace tovik::product_ui {
namespace {

// The table stores these functions and not their results, so filling it creates no page.
quillon::ViewRef helpNative(quillon::BuildContext&) { return quillon::makeView<HelpPage>(); }
quillon::ViewRef styleLibraryNative(quillon::BuildContext&) { return quillon::makeView<StyleLibraryPage>(); }
quillon::ViewRef outputThemeNative(quillon::BuildContext&) { return quillon::makeView<OutputThemePage>(); }
quillon::ViewRef designHandoffNative(quillon::BuildContext&) {
  return quillon::makeView<DesignHandoffPage>();
}
// Without the studio's listing the page waits; the registration gives the screen its services.
quillon::ViewRef templatesNative(quillon::BuildContext&) {
  return quillon::makeView<TemplatesPage>(nullptr, nullptr);
}
quillon::ViewRef versionHistoryNative(quillon::BuildContext&) {
  return quillon::makeView<VersionHistoryPage>();
}

}  // namespace

// Built at the first call, which C++ makes safe between threads, and shared afterwards; the
// reference stays valid while the program runs.
const std::vector<ProductScreen>& productScreens() {
  // A null third entry does not mean a blank screen: a ProductScreenBuilder given no native view
  // and no factory shows its own line.
  static const std::vector<ProductScreen> screens = {
      {"AiHome", "chrome/home", nullptr},
      {"AiProjects", "chrome/projects", nullptr},
      {"AiTemplates", "chrome/templates", templatesNative},
      {"AiBrandKits", "chrome/brand_kits", nullptr},
      {"AiBrandKitDetail", "chrome/brand_kit_edit", nullptr},
      {"AiSettings", "chrome/settings", nullptr},
      {"AiPublications", "chrome/publications", publicationsUnavailable},
      {"AiHelp", "chrome/help", helpNative},
      {"AiStyleLibrary", "chrome/style_library", styleLibraryNative},
      {"AiVersionHistory", "chrome/version_history", versionHistoryNative},
      {"AiSpecHandoff", "chrome/spec_handoff", designHandoffNative},
      {"AiOutputTheme", "chrome/output_theme", outputThemeNative},
  };
  return screens;
}

}  // namespace tovik::product_ui
