#pragma once

#include <optional>
#include <string>

namespace tovik::app::update {

// The names inside an installed or unpacked studio bundle: the program and the updater helper,
// both directly in the bundle folder, and the store variant that carries such bundles.
struct InstallLayout {
  std::string executable;
  std::string helper;
  std::string variant;

  static InstallLayout linuxDirectory();

  std::string executableIn(const std::string& bundle) const;
  std::string helperIn(const std::string& bundle) const;
  // The folder of an unpacked archive that holds the program: the first direct subfolder (in
  // listing order) that has it, else the folder itself when it has it, else none.
  std::optional<std::string> applicationIn(const std::string& folder) const;
};

}  // namespace tovik::app::update
