#pragma once

#include <functional>
#include <string>

namespace tovik::product_ui {

// One row of the command palette. `group` is one of "paletteGroupNav", "paletteGroupActions",
// "paletteGroupRecent" and "paletteGroupProjects", which the palette document turns into headings.
struct PaletteRow {
  std::string group;
  std::string title;
  std::string icon;
  std::function<void()> action;
};

}  // namespace tovik::product_ui
