#pragma once

#include <string>

#include "app/device/system_info.h"

namespace tovik::app {

// Reads who and what this Linux machine is. The identifier is a hash of the machine id keyed
// for this program, so the raw machine id never leaves the machine.
class LinuxDeviceInfo {
 public:
  struct Sources {
    std::string machineId = "/etc/machine-id";
    std::string osRelease = "/etc/os-release";
    std::string vendor = "/sys/class/dmi/id/sys_vendor";
  };

  LinuxDeviceInfo() = default;
  explicit LinuxDeviceInfo(Sources sources) : sources_(std::move(sources)) {}

  // Missing sources give empty texts.
  SystemInfo read() const;

  // 32 lower-case hexadecimal digits; empty for an empty machine id.
  static std::string deviceIdFor(const std::string& machineId);

 private:
  Sources sources_;
};

}  // namespace tovik::app
