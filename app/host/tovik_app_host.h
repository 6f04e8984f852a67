#pragma once

// What the studio's start-up decides for its process: the shell it started last, the services
// it made, its plug-ins, the launcher files are handed to and the folder they are written to,
// and the hook of the first shown interface. The program owns one and puts it in scope for its
// run; a test makes its own.

#include <functional>
#include <optional>
#include <string>

#include "app/plugins/plugin_manager.h"
#include "app/root/studio_services.h"
#include "base/files/temp_dir.h"
#include "base/scope/host_scope.h"
#include "app/shell/app_shell_slots.h"

namespace tovik::app {

struct TovikAppHost {
  AppShellSlots shell;
  StudioServices services;
  // The URL launcher, run with the address or the file as its one argument.
  std::string fileLauncher = "xdg-open";
  // The private folder handed-over bytes are written to: made on first use, removed with the host.
  std::optional<base::TempDir> handOverFolder;
  // Called after the first frame that shows the interface project; the program host sets it.
  std::function<void()> onInterfaceShown;
  // The program's plug-ins; declared last, they go first, while the services they use remain.
  PluginManager plugins;
};

// The host in scope: the innermost one a TovikAppHostScope put there, else the one a program
// without a host of its own runs with.
TovikAppHost& tovikAppHost();

// Puts a host in scope for this object's lifetime; the enclosing host comes back after it.
using TovikAppHostScope = base::HostScope<TovikAppHost>;

}  // namespace tovik::app
