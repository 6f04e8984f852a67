#pragma once

#include <string>
#include <vector>

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::product_ui {

class AiShellController;

// One destination of the product window's navigation: the route, its icon name, the label key
// the document resolves and a count shown beside it (0 for none).
struct NavDestination {
  std::string route;
  std::string icon;
  std::string label;
  int badge = 0;
  bool operator==(const NavDestination&) const = default;
};

// The shown destinations in order; the version history has a route but no place here.
std::vector<NavDestination> navDestinationsFor(const AiShellController& controller);

// The location is the route or lies below it ("/projects/abc" for "/projects", not "/projectsx").
bool navRouteActive(const std::string& location, const std::string& route);

// The English or Russian label of a label key, for the native sidebar.
std::string navLabelText(const std::string& labelKey, const editor_ui::EditorLocalizations& texts);

}  // namespace tovik::product_ui
