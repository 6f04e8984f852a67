#pragma once

#include <cstdint>
#include <string>

#include "quillon/views/view.h"

namespace tovik::product_ui {

// A filled circle of the diameter with the text centred in white, semi-bold, at 0.42 times the
// diameter.
quillon::ViewRef letterAvatar(const std::string& text, std::uint32_t argb, double diameter);

}  // namespace tovik::product_ui
