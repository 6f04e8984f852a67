#pragma once

#include <string>

namespace tovik::app {

// Who and what the device is; feeds the user agent and the device header.
struct SystemInfo {
  // A stable identifier of this machine for this program (never the raw machine id).
  std::string deviceId;
  std::string osName;
  // The system's version, for example "12"; empty when unknown.
  std::string osDisplayVersion;
  // The system's product name, for example "Debian GNU/Linux 12 (bookworm)".
  std::string osProductName;
  std::string manufacturer;

  bool operator==(const SystemInfo&) const = default;
};

}  // namespace tovik::app
