#pragma once

#include <optional>
#include <string>

namespace tovik::app {

// The build's private key material is a setting of the machine, never part of the interface:
// 64 hexadecimal digits in the file named by TOVIK_BUILD_PRIVATE_KEY_FILE, else in the file
// "build_private_key" beside the program, else in $XDG_CONFIG_HOME/tovik/build_private_key.
// A file that others can read is refused.
class BuildPrivateKey {
 public:
  static std::string defaultPath();
  // The file beside the running program; empty when the program's folder is unknown.
  static std::string besideProgram();
  // None when no file is set up; a refused or malformed file is reported on standard error.
  static std::optional<std::string> read(const std::string& path = defaultPath());
};

}  // namespace tovik::app
