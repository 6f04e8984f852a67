/*
 * Names a plug-in by its actual class, which typeid finds through the virtual base.
 */
#include "app/plugins/plugin_manager_interface.h"

#include <typeinfo>

#include "app/logging/logger_mixin.h"

namespace tovik::app {

std::string PluginManagerInterface::toString() const { return unqualifiedClassName(typeid(*this)); }

}  // namespace tovik::app
