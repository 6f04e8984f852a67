#pragma once

#include <cstdint>
#include <memory>

#include "native/guesthost/bridge/bridge_socket.h"
#include "native/guesthost/engine/guest_process.h"
#include "native/plugin_host/tovik_plugin_host.h"

namespace tovik::guesthost {

class GuestFrameTexture;
class PluginHostMessenger;

// One guest engine of the studio: a preview process, its bridge and the texture it shows in;
// or an engine inside the studio process, shown in a window of its own.
struct GuestEngine {
  GuestEngine();
  ~GuestEngine();

  int32_t handle = 0;
  // Device pixels in the studio window's client coordinates.
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool rectValid = false;
  bool visible = true;
  bool ready = false;
  int64_t textureId = -1;
  // Declared in teardown order reversed: the socket goes first, then the process.
  std::unique_ptr<GuestFrameTexture> texture;
  std::unique_ptr<GuestProcess> process;
  std::unique_ptr<BridgeSocket> bridgeSocket;
  // In-process engine: the program's engine, the handle of its messenger, and channels on it.
  void* inProcess = nullptr;
  TovikPluginHost inProcessHost{};
  std::unique_ptr<PluginHostMessenger> inProcessMessenger;
};

}  // namespace tovik::guesthost
