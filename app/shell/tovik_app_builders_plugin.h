#pragma once

#include <memory>

#include "app/plugins/tovik_interface.h"

namespace tovik::app {

// The app-shell builders as a plug-in of the plug-in manager.
class TovikAppBuildersPlugin : public TovikInterface {
 public:
  static std::shared_ptr<TovikAppBuildersPlugin> instance();
  static void registerWith();
  base::Future<void> initialize() override { return base::makeReadyFuture(); }
  void registerTovikBuilders() override;
};

}  // namespace tovik::app
