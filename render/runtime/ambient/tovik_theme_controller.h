#pragma once

#include <string>

namespace tovik::render {

// What the renderer tells a scope's theme controller about the platform and the view.
class TovikThemeController {
 public:
  virtual ~TovikThemeController() = default;
  // "light" or "dark".
  virtual void setSystemBrightness(const std::string& brightness) = 0;
  // Logical pixels.
  virtual void setViewWidth(double width) = 0;
};

}  // namespace tovik::render
