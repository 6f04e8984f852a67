#pragma once

#include <string>
#include <vector>

#include "product_ui/screens/screen_surface.h"

namespace tovik::product_ui {

// One product screen element: its name, its document and its native view (none: the line
// saying the interface did not load).
struct ProductScreen {
  std::string element;
  std::string document;
  NativeView native;
};

// The screens in registration order.
const std::vector<ProductScreen>& productScreens();

}  // namespace tovik::product_ui
