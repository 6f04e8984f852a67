#pragma once

#include <string>

#include "project/design/tovik_colors.h"
#include "quillon/material/input_decorator.h"
#include "quillon/views/element.h"

// Small parts the product screens' native pages share.
namespace tovik::product_ui::page_parts {

quillon::TextStyle textStyle(double size, std::uint32_t argb);
// A field's decoration without border or fill, with its hint.
quillon::InputDecoration bareInput(const std::string& hint, const project::TovikColors& colors);
quillon::ViewRef centredParagraph(const std::string& text, double size, std::uint32_t argb);
// A glyph on a soft square.
quillon::ViewRef iconTile(const project::TovikColors& colors, const std::string& glyph);
// A press shows on `face`; nothing else happens.
quillon::ViewRef tapResponse(quillon::ViewRef face, const std::string& key);

}  // namespace tovik::product_ui::page_parts
