#pragma once

#include <string>

namespace tovik::render {

// What the renderer tells a scope's strings controller about the platform.
class TovikStringsController {
 public:
  virtual ~TovikStringsController() = default;
  // A language tag such as en-US.
  virtual void setSystemLocale(const std::string& languageTag) = 0;
};

}  // namespace tovik::render
