#pragma once

// Fixed style sheet pieces for form controls, text fields, buttons and animations. A page carries
// only the pieces whose marker occurs in its markup, script or style sheet.

#include <string>

namespace tovik::web {

std::string pageCssBlocks(const std::string& html, const std::string& script, const std::string& css);

}  // namespace tovik::web
