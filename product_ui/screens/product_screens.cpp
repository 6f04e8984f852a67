#include "product_ui/screens/product_screens.h"

#include "product_ui/widgets/help_page.h"
#include "product_ui/widgets/style_library_page.h"
#include "product_ui/widgets/version_history_page.h"

namespace tovik::product_ui {
namespace {

quillon::ViewRef helpNative(quillon::BuildContext&) { return quillon::makeView<HelpPage>(); }
quillon::ViewRef styleLibraryNative(quillon::BuildContext&) { return quillon::makeView<StyleLibraryPage>(); }
quillon::ViewRef versionHistoryNative(quillon::BuildContext&) {
  return quillon::makeView<VersionHistoryPage>();
}

}  // namespace

const std::vector<ProductScreen>& productScreens() {
  static const std::vector<ProductScreen> screens = {
      {"AiHome", "chrome/home", nullptr},
      {"AiProjects", "chrome/projects", nullptr},
      {"AiTemplates", "chrome/templates", nullptr},
      {"AiBrandKits", "chrome/brand_kits", nullptr},
      {"AiBrandKitDetail", "chrome/brand_kit_edit", nullptr},
      {"AiSettings", "chrome/settings", nullptr},
      {"AiPublications", "chrome/publications", nullptr},
      {"AiHelp", "chrome/help", helpNative},
      {"AiStyleLibrary", "chrome/style_library", styleLibraryNative},
      {"AiVersionHistory", "chrome/version_history", versionHistoryNative},
      {"AiSpecHandoff", "chrome/design_handoff", nullptr},
      {"AiOutputTheme", "chrome/output_theme", nullptr},
  };
  return screens;
}

}  // namespace tovik::product_ui
