#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "quillon/views/media_query.h"

namespace tovik::product_ui {

// A brand kit's neutrals from its primary colour: the seven background, text and border tokens
// at the primary's hue and a low chroma, each at the appearance's tone, then "onPrimary" and
// "onAccent" (a near-black of the colour's hue on light colours, white on dark ones). Colours
// as "#AARRGGBB" in upper case.
std::vector<std::pair<std::string, std::string>> generateNeutralsFromPrimary(std::uint32_t primary,
                                                                             quillon::Brightness brightness,
                                                                             std::uint32_t accent);

// "background", "text", "border", or "onColor" for any other token.
const char* brandNeutralRole(const std::string& token);

// "#" and eight upper-case hexadecimal digits, alpha first.
std::string argbHex(std::uint32_t argb);

}  // namespace tovik::product_ui
