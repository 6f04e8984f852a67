#pragma once

#include <string>

namespace tovik::app {

struct SystemInfo;

class AppUtils {
 public:
  // "Tovik-Client/<version> DESKTOP <os name> <display version> <product name> <manufacturer>".
  static std::string generateUserAgent(const SystemInfo& info);
};

}  // namespace tovik::app
