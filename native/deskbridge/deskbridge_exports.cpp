// The library's entry points, called by the studio program by name after dlopen.
#include <memory>

#include "native/deskbridge/deep_link_arguments.h"
#include "native/deskbridge/tovik_editor_windows_plugin.h"

namespace {

// The plug-in of the latest registration, which receives the command lines; forgotten when its
// engine destroys it, so that later command lines wait in the pending list.
tovik::deskbridge::TovikEditorWindowsPlugin* deskbridgeCommandLinePlugin = nullptr;

void deskbridgeDestroyPlugin(void* plugin) {
  auto* owned = static_cast<tovik::deskbridge::TovikEditorWindowsPlugin*>(plugin);
  if (owned == deskbridgeCommandLinePlugin) deskbridgeCommandLinePlugin = nullptr;
  std::unique_ptr<tovik::deskbridge::TovikEditorWindowsPlugin> release(owned);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void TovikEditorWindowsPluginRegisterWithRegistrar(const TovikPluginHost* host) {
  if (!host || host->version != TOVIK_PLUGIN_HOST_VERSION) return;
  auto plugin = std::make_unique<tovik::deskbridge::TovikEditorWindowsPlugin>(*host);
  deskbridgeCommandLinePlugin = plugin.get();
  host->adoptPlugin(host->context, plugin.release(), deskbridgeDestroyPlugin);
}

// Platform thread: one whole command line for the studio, before or after registration.
__attribute__((visibility("default"))) void TovikEditorWindowsPluginDeliverCommandLine(const char16_t* commandLine) {
  if (!commandLine || !*commandLine) return;
  std::string text = tovik::deskbridge::deskbridgeUtf8(commandLine);
  if (deskbridgeCommandLinePlugin) {
    deskbridgeCommandLinePlugin->deliverCommandLine(std::move(text));
  } else {
    for (std::string& link : tovik::deskbridge::deepLinkArguments(text))
      tovik::deskbridge::pendingDeepLinks().push_back(std::move(link));
    tovik::deskbridge::pendingLaunchCommandLines().push_back(std::move(text));
  }
}

}  // extern "C"
