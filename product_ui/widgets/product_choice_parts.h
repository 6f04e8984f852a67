#pragma once

#include <functional>
#include <string>

#include "project/design/tovik_colors.h"
#include "quillon/views/element.h"

// The selectable parts the product screens' native pages share: segmented buttons and chips,
// whose fills and outlines change over 150 ms and whose labels change at once.
namespace tovik::product_ui::choice_parts {

quillon::ViewRef segment(const project::TovikColors& colors, const std::string& label, bool selected,
                         std::function<void()> onTap, const std::string& key);
// Segments in one outlined row.
quillon::ViewRef segmentedRow(const project::TovikColors& colors, quillon::ViewList segments);
quillon::ViewRef chip(const project::TovikColors& colors, const std::string& label, bool selected,
                      std::function<void()> onTap, const std::string& key);

}  // namespace tovik::product_ui::choice_parts
