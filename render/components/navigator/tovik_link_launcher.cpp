#include "render/components/navigator/tovik_link_launcher.h"

#include <chrono>
#include <cstdio>

#include "base/process/process.h"
#include "base/process/run_process.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/host/tovik_render_host.h"

namespace tovik::render {

bool TovikLinkLauncher::open(const std::string& link) {
  if (!TovikNavigatorController::isLaunchableLink(link)) {
    std::fprintf(stderr, "tovik: refused to open \"%s\": only http, https and mailto links are opened\n", link.c_str());
    return false;
  }
  // A link must not be read as an option of the launcher.
  if (!link.empty() && link[0] == '-') return false;
  base::ProcessOptions options;
  options.program = tovikRenderHost().navigation.linkLauncherProgram;
  options.arguments = {link.rfind("//", 0) == 0 ? "https:" + link : link};
  try {
    // The launcher hands the link to the desktop and exits; its result is not waited for.
    (void)base::runProcess(std::move(options), std::chrono::seconds(60));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tovik: could not open a link: %s\n", error.what());
    return false;
  }
  return true;
}

}  // namespace tovik::render
