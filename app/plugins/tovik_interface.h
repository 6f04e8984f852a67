#pragma once

#include "app/plugins/plugin_manager_interface.h"

namespace tovik::app {

// A plug-in that extends the renderer with markup element builders.
class TovikInterface : public virtual PluginManagerInterface {
 public:
  // Adds the plug-in's builders to the renderer's default register.
  virtual void registerTovikBuilders() = 0;
};

}  // namespace tovik::app
