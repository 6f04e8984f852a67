#pragma once

#include <memory>

#include "app/device/linux_device_info.h"
#include "app/plugins/info_interface.h"

namespace tovik::app {

// Reads the device's information once at start-up and hands it out.
class InfoPlugin final : public InfoInterface {
 public:
  explicit InfoPlugin(LinuxDeviceInfo reader = {}) : reader_(std::move(reader)) {}

  static std::shared_ptr<InfoPlugin> instance();
  // Adds the instance to the plug-in manager.
  static void registerWith();

  base::Future<void> initialize() override;
  const std::optional<SystemInfo>& systemInfo() const override { return info_; }

 private:
  LinuxDeviceInfo reader_;
  std::optional<SystemInfo> info_;
};

}  // namespace tovik::app
