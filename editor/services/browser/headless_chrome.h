#pragma once

// Starts a headless Chrome-family browser with a private profile of its own, driven over its
// debugging pipe, and answers once the browser answers there.

#include <functional>
#include <memory>
#include <string>

#include "base/async/future.h"
#include "base/loop/clock.h"

namespace tovik::editor {

class CdpTransport;

struct LaunchedBrowser {
  std::shared_ptr<CdpTransport> transport;
  // Kills the browser, waits a little for it to end, and removes its profile folder.
  std::function<base::Future<void>()> stop;
};

struct HeadlessChromeOptions {
  // How long the browser may take to answer its first command.
  base::Duration announceTimeout = std::chrono::seconds(20);
  // Agents' pages hide their scroll bars; a page a person scrolls shows them.
  bool hideScrollbars = true;
  // The temporary profile folder's name starts with this.
  std::string profilePrefix = "tovik_agent_browser";
};

// Fails with a CdpError of method "launch" when no browser is found or it exits before
// answering, and with a TimeoutError when it does not answer in time; either way the process is
// ended and its profile removed.
base::Future<LaunchedBrowser> launchHeadlessChrome(HeadlessChromeOptions options = {});

}  // namespace tovik::editor
