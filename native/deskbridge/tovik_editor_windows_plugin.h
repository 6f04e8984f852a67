#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "native/guesthost/host/plugin_host_messenger.h"
#include "native/plugin_host/tovik_plugin_host.h"

namespace tovik::deskbridge {

// The studio window's channel "tovik_editor_plugin/window": title, maximise and close of the
// window, the launch command lines, the folder chooser and the file behind the clipboard.
class TovikEditorWindowsPlugin {
 public:
  static constexpr const char* kChannel = "tovik_editor_plugin/window";

  explicit TovikEditorWindowsPlugin(const TovikPluginHost& host);
  ~TovikEditorWindowsPlugin();
  TovikEditorWindowsPlugin(const TovikEditorWindowsPlugin&) = delete;
  TovikEditorWindowsPlugin& operator=(const TovikEditorWindowsPlugin&) = delete;

  // Sends the command line's links ("deepLink") and the command line ("launchArgs") to the
  // studio once it has asked for the pending ones; until then they wait in the pending lists.
  void deliverCommandLine(std::string commandLine);

 private:
  void handle(const quillon::MethodCall& call, const guesthost::PluginHostMessenger::Responder& respond);

  TovikPluginHost host_;
  guesthost::PluginHostMessenger messenger_;
  // The studio drains the pending lists when its receiver is installed; calls sent before that
  // would reach nobody.
  bool studioListening_ = false;
};

// Command lines the studio has not asked for yet, in delivery order.
std::vector<std::string>& pendingLaunchCommandLines();
// Their arguments that begin with "tovik:", in the same order.
std::vector<std::string>& pendingDeepLinks();

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string deskbridgeUtf8(const char16_t* text);

}  // namespace tovik::deskbridge
