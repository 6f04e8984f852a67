#pragma once

#include "product_ui/screens/brand_kit_host_operations.h"

namespace tovik::editor {
class TovikEditorPlugin;
}

namespace tovik::product_ui {

// The brand kit library's operations over the plug-in's repository: kits are found by uid
// among the listed ones, so a uid never becomes a path.
BrandKitHostOperations studioBrandKitHost(editor::TovikEditorPlugin& plugin);

// The names of the projects at `paths` whose "project.json" applies the kit `uid`: each the
// last non-empty segment of its path (the whole path without one). Unreadable projects are
// left out.
std::vector<std::string> brandKitUsage(const std::vector<std::string>& paths, const std::string& uid);

}  // namespace tovik::product_ui
