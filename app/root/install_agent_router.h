#pragma once

#include <memory>

namespace tovik::app {

class PluginManager;
class PluginManagerInterface;

// Puts one router in front of the agent back ends when at least two of them are registered.
// This build registers no agent back-end plug-ins, so it finds none and gives null.
std::shared_ptr<PluginManagerInterface> installAgentRouter(PluginManager& plugins);

}  // namespace tovik::app
