#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "native/plugin_host/tovik_plugin_host.h"
#include "preview_engine/native_host/in_process_guest_engine_host.h"

namespace base {
class EventLoop;
}
namespace quillon {
class BinaryMessenger;
class TextureRegistrar;
}  // namespace quillon

namespace tovik::preview_engine {

// Loads a native plug-in library into this process and gives it the handle through which it
// reaches this process's toolkit: the plug-in end of a messenger, the texture registrar and
// the event loop. The library stays loaded for the life of the process; the plug-ins it
// registered are destroyed with this host.
class NativePluginHost {
 public:
  struct Setup {
    std::shared_ptr<quillon::BinaryMessenger> pluginMessenger;
    quillon::TextureRegistrar* textures = nullptr;
    base::EventLoop* loop = nullptr;
    // The process's arguments after the program name.
    std::vector<std::string> arguments;
    bool hasHostView = true;
    // Empty: guests run this program.
    std::string guestExecutable;
    // The top-level window's title, maximise and close; left empty without a window.
    std::function<void(const std::string& title)> setWindowTitle;
    std::function<void()> maximizeWindow;
    std::function<void()> closeWindow;
    // Guest engines inside this process; left empty where none can run.
    InProcessGuestEngineFactory createGuestEngine;
  };

  explicit NativePluginHost(Setup setup);
  ~NativePluginHost();
  NativePluginHost(const NativePluginHost&) = delete;
  NativePluginHost& operator=(const NativePluginHost&) = delete;

  // Loads the library and calls `registerExport` with the handle. False, with the reason in
  // `error`, when the library or the export is missing.
  bool load(const std::string& libraryPath, const char* registerExport, std::string& error);
  // An export of the loaded library; null when it has none.
  void* symbol(const char* name) const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Where a plug-in library of this program lies: beside the program, else in the build's
// "native" folder next to the program's folder.
std::string nativePluginPath(const std::string& fileName);

}  // namespace tovik::preview_engine
