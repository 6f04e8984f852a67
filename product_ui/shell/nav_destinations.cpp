/*
 * Builds the navigation's destinations from one constant table, tests whether a route covers a
 * location, and turns label keys into localized text. The key put into a destination is the one
 * navLabelText looks up again in the same table, so the two agree by construction.
 */
#include "product_ui/shell/nav_destinations.h"

#include "product_ui/shell/ai_shell_controller.h"

namespace tovik::product_ui {
namespace {

using Texts = editor_ui::EditorLocalizations;

struct NavItem {
  const char* route;
  const char* icon;
  const char* label;
  std::string (Texts::*text)() const;
};

// Order matters: the first kListedItems rows feed the list, while navLabelText searches every row.
// A row added before help needs kListedItems raised too, or the last listed one drops out.
const NavItem kNavItems[] = {
    {"/home", "house", "navHome", &Texts::navHome},
    {"/projects", "folder", "navProjects", &Texts::projectsTitle},
    {"/templates", "layout_template", "navTemplates", &Texts::navTemplates},
    {"/brand-kits", "palette", "navBrandKits", &Texts::brandKitsTitle},
    {"/publications", "globe", "navPublications", &Texts::navPublications},
    {"/version-history", "history", "navVersionHistory", &Texts::versionHistory},
    {"/help", "circle_help", "navHelp", &Texts::navHelp},
    {"/settings", "settings", "navSettings", &Texts::accountMenuSettings},
};

constexpr const char* kHiddenRoute = "/version-history";
// Help and settings sit apart, below the list.
constexpr int kListedItems = 6;

}  // namespace

std::vector<NavDestination> navDestinationsFor(const AiShellController& controller) {
  std::vector<NavDestination> destinations;
  // The hidden row is counted among the six walked, so five destinations come out.
  for (int i = 0; i < kListedItems; ++i) {
    const NavItem& item = kNavItems[i];
    if (std::string(item.route) == kHiddenRoute) continue;
    // The brand kits' count comes from the product data, which holds none here.
    const int badge = std::string(item.route) == "/projects" ? controller.recentProjectCount() : 0;
    destinations.push_back({item.route, item.icon, item.label, badge});
  }
  return destinations;
}

bool navRouteActive(const std::string& location, const std::string& route) {
  if (location == route) return true;
  // The size test comes first and keeps the index below in range.
  return location.size() > route.size() && location.compare(0, route.size(), route) == 0 &&
         location[route.size()] == '/';
}

std::string navLabelText(const std::string& labelKey, const editor_ui::EditorLocalizations& texts) {
  for (const NavItem& item : kNavItems)
    if (labelKey == item.label) return (texts.*item.text)();
  // An unknown key comes back unchanged, so the caller still has something to show.
  return labelKey;
}

}  // namespace tovik::product_ui
