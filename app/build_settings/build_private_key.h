#pragma once

#include <optional>
#include <string>

namespace tovik::app {

// The build's private key material is a setting of the machine, never part of the program:
// 64 hexadecimal digits in the file named by TOVIK_BUILD_PRIVATE_KEY_FILE (default
// $XDG_CONFIG_HOME/tovik/build_private_key). A file that others can read is refused.
class BuildPrivateKey {
 public:
  static std::string defaultPath();
  // None when no file is set up; a refused or malformed file is reported on standard error.
  static std::optional<std::string> read(const std::string& path = defaultPath());
};

}  // namespace tovik::app
