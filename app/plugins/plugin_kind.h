#pragma once

namespace tovik::app {

// What a plug-in is, as far as the manager cares: the guest preview leaves agent back ends
// uninitialised.
enum class PluginKind { regular, agentBackend };

}  // namespace tovik::app
